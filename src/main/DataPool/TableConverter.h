#pragma once

#include "main/DataPool/SheetParser.h"

#include <filesystem>
#include <optional>

namespace velmora {

struct TableInfo;

struct ConverterOptions {
    /// The folders of hand-written and of generated sheets. No sheet may be in two.
    std::vector<std::filesystem::path> sheetFolders;
    /// The folder of the text map's sheets, one per source; "my" is the main one.
    std::filesystem::path translationFolder;
    /// The modules are written below this folder, as below a search root.
    std::filesystem::path outputRoot;
    /// Without this, only the text map is written.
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
        std::string label;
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
    void removeStaleTextMapParts();
    void writeTextMapPart(const std::string& label, const DataMap& rows);

    ConverterOptions _options;
    SheetParser::Notice _console;
    DataTree _tree;
    SheetParser _parser;
    std::vector<Translation> _twData;
};

} // namespace velmora
