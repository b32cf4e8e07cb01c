#pragma once

#include "main/Config/rows/Columns.h"

namespace velmora {

/// A named constant.
struct ParameterRow {
    std::string name;
    double value = 0;

    VELMORA_COLUMNS(name, value)
};

/// A tip shown while loading.
struct LoadingTipRow {
    int ID = 0;
    std::string Des;

    VELMORA_COLUMNS(ID, Des)
};

/// Three independent lists of name parts, side by side.
struct RandomNameRow {
    std::string prefix;
    std::string firstname;
    std::string lastname;

    VELMORA_COLUMNS(prefix, firstname, lastname)
};

/// A word that players may not use.
struct SensitiveWordRow {
    int id = 0;
    std::string words;
    std::string replace;

    VELMORA_COLUMNS(id, words, replace)
};

/// A chat channel.
struct TalkRow {
    int id = 0;
    std::string name;
    int time = 0; ///< the least seconds between two messages
    int itemnumber = 0;

    VELMORA_COLUMNS(id, name, time, itemnumber)
};

/// One rule of a rule dialog.
struct RuleRow {
    int id = 0;
    std::string desc;

    VELMORA_COLUMNS(id, desc)
};

/// The template of a system broadcast.
struct BroadcastRow {
    int id = 0;
    std::string des;
    std::string trigger;

    VELMORA_COLUMNS(id, des, trigger)
};

/// One of the townsfolk of the main city.
struct NpcRow {
    int id = 0;
    std::string name;
    std::string csb;
    std::string act;
    std::string cla;
    double spe = 0;
    int time = 0;
    int isdia = 0;
    std::string dia;

    VELMORA_COLUMNS(id, name, csb, act, cla, spe, time, isdia, dia)
};

} // namespace velmora
