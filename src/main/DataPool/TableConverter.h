#pragma once

#include "main/DataPool/SheetParser.h"

#include <filesystem>
#include <optional>

namespace velmora {

struct TableInfo;

struct ConverterOptions {
    /// The folders of hand-written and of generated sheets. No sheet may be in two.
    std::vector<std::filesystem::path> sheetFolders;
    /// The folder of the translation sheets.
    std::filesystem::path translationFolder;
    /// The modules are written below this folder, as below a search root.
    std::filesystem::path outputRoot;
    /// Without this, only the text-map parts that translators are working on are written.
    bool allOutputs = false;
};

/// Turns the designers' sheets into data modules.
class TableConverter {
public:
    /// Reads and checks every sheet, and writes nothing. Throws `engine::Error` with file, line and reason.
    TableConverter(ConverterOptions options, SheetParser::Notice console);

    /// Writes the selected modules, then the two load lists.
    void convert();

private:
    struct Translation {
        std::string sheet;
        const DataMap* rows;
    };

    void Init();
    void loadTW();
    void loadEditorFile(std::string_view name, const std::string& field);
    void checkRows();

    std::optional<std::filesystem::path> findSheet(const std::string& name) const;
    DataSheet readSheet(const std::string& name) const;
    DataMap& parseSheet(const TableInfo& info);

    void writeTable(const TableInfo& info);
    void writeTextMapPart(const std::string& suffix, const DataMap& rows, std::string_view description);

    ConverterOptions _options;
    SheetParser::Notice _console;
    DataTree _tree;
    SheetParser _parser;
    const DataMap* _twDataManager = nullptr;
    std::vector<Translation> _twData;
};

} // namespace velmora
