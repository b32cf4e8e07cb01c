# Compiler, cache and linker settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

# Thin archives only list their objects, so one changed file relinks at once.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")

# Fused multiply-add would let two machines disagree about a battle.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -ffp-contract=off)
# CI's builds turn warnings into errors (tools/setup.sh); a developer's build only shows them.
option(VELMORA_WERROR "Treat every warning as an error" OFF)
if(VELMORA_WERROR)
    add_compile_options(-Werror)
endif()

# Layers marked HOT run every frame or every battle step. The others are screens, messages and tests, where the
# time to compile matters more than the time to run.
set(VELMORA_FLAVOUR release CACHE STRING "release, dev, sanitize or fuzz")
if(VELMORA_FLAVOUR STREQUAL "sanitize")
    add_compile_options(-O0 -g1 -fsanitize=address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
    # Each function in a section of its own, which the linker drops when nothing reaches it: the test `unused` then
    # names the functions of ours that no program keeps. For that no call in the source may vanish from the object:
    # only what is declared inline is inlined (-O1 would inline a small function of the same file that is not), and
    # a call is kept even when the compiler can tell that it does nothing that is looked at.
    set(VELMORA_HOT_OPTIONS -O1 -fno-inline-functions-called-once -fno-ipa-modref -fno-ipa-pure-const)
    add_compile_options(-ffunction-sections)
    add_link_options(-Wl,--gc-sections)
elseif(VELMORA_FLAVOUR STREQUAL "fuzz")
    add_compile_options(-O1 -g1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
elseif(VELMORA_FLAVOUR STREQUAL "dev")
    add_compile_options(-O0 -g1)
    set(VELMORA_HOT_OPTIONS -O2)
else()
    add_compile_options(-Og)
    set(VELMORA_HOT_OPTIONS -O2)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths and a checksum in place of the precompiled header let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Every symbol is bound at the start: a program stopped by a signal while the loader bound a function on its first call
# would report a stack that ends in the binding, short of the loop that called it.
add_link_options(-Wl,-z,now)
# Calls into shared libraries go through the table of addresses themselves, not through the linker's stubs, which
# carry no unwinding record: a program stopped on a stub's jump would report a stack that ends there.
add_compile_options(-fno-plt)

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
