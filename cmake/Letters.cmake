# The letters that the game's fonts draw, listed from the fonts themselves for the client's text fields and the
# server's checks. The client sets its texts in these fonts.
set(VELMORA_GAME_FONTS
    # The regular weight is too thin to read at the sizes of lists and captions.
    /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf
    # For the letters that the first lacks.
    /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)

set(gameLetters ${CMAKE_BINARY_DIR}/src/protocol/GameLetters.cpp)
add_custom_command(
    OUTPUT ${gameLetters}
    COMMAND Python3::Interpreter -B tools/letters/letters.py --out ${gameLetters} ${VELMORA_GAME_FONTS}
    DEPENDS tools/letters/letters.py ${VELMORA_GAME_FONTS}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Listing the letters of the game's fonts"
    VERBATIM)
target_sources(protocol PRIVATE ${gameLetters})
