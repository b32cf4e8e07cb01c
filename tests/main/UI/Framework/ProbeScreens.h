/*
 * Lets framework tests run without real screens: one counting screen class is supplied for ten
 * screen types and built from a small layout written to a temporary folder. The fixture's
 * constructor writes the layouts, puts their folder on the search path and registers the
 * factories, all before a test opens anything. A test then opens a type with show and reads the
 * counters or nodes of the probe it gets back.
 */
#pragma once

#include "engine/base/FileIo.h"
#include "engine/files/Files.h"
#include "main/UI/Framework/MainUI.h"
#include "main/UI/Framework/Screen.h"
#include "main/UI/Navigation/ScreenRoles.h"
#include "tests/support/ScreenRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::test {

struct ProbeArgs {
    int value = 0;
};

/// A screen that can stand in for any type, and counts what happens to it.
class Probe : public UIBase {
public:
    Probe() : UIBase("Probe.csb") {}

    void init(const ProbeArgs&) { ++inits; }
    // The value is stored here and not in init, so it tells which arguments last reached a real
    // open. Showing a screen that is already open leaves it alone.
    void Open(const ProbeArgs& args) {
        ++opens;
        value = args.value;
        // One class plays every type, so what the framework expects of a hub or of the HUD has to
        // be chosen by type at run time.
        if (hasRole(type(), role::BringsHud)) uiSystem().SetManager(*this);
        if (type() == UIType_BottomList) showMainUI(true);
    }

    int inits = 0, opens = 0, closes = 0, value = 0;

private:
    // Counts real closes only: a persistent screen that is merely told to close keeps its count.
    void Close() override { ++closes; }
};

/// Probes in place of one screen of each role.
class ProbeScreens : public ScreenRun {
protected:
    // There are two full screens and two fights because some rules concern a second screen of the
    // same role.
    static constexpr UIType Plain = UIType_Friends, Full = UIType_BagUI, OtherFull = UIType_TrainUI,
                            City = UIType_MaincityUI, Hud = UIType_BottomList, Login = UIType_LoginUI,
                            Loading = UIType_LoadingUI, Chat = UIType_TalkUI, Battle = UIType_BattleUI,
                            Replay = UIType_BattleUI_PVP;

    ProbeScreens() {
        // All probes share this layout, so it holds a node for each case a test needs: panels at
        // the edges, a backdrop, a shade, rows that scroll sideways and a column that scrolls up
        // and down. Tests rely on these positions and sizes, so a change here shifts their
        // expected numbers.
        addLayout("Probe.csb", R"(<Layout size="960,540">
              <Panel name="_bgImage" color="#b8c090" size="100%,100%"/>
              <Node name="_panelTop" pos="0,540">
                <Panel name="edgeBand" anchor="top" pos="480,0" size="960,52"/>
                <Node name="edgeLeft"><Node name="_title" pos="30,-26"/></Node>
                <Node name="edgeRight"><Node name="_close" pos="930,-26"/></Node>
              </Node>
              <Node name="_panelBottom"/>
              <Node name="Panel_RightTop" pos="960,540"/>
              <ScrollView name="_field" size="960,40" direction="horizontal" inner="2000,40"/>
              <ScrollView name="_row" pos="20,60" size="920,30" direction="horizontal" inner="2000,30"/>
              <ScrollView name="_column" pos="20,100" size="920,30" inner="920,300"/>
              <Panel name="_shade" color="#00000040" size="100%,100%"/>
              <Panel name="_panel" pos="20,400" size="100,100"/>
              <Button name="_button" style="primary" pos="100,300"/>
              <Text name="_label" pos="100,250"/>
              <Row pos="100,200"><Repeat count="3"><Button name="_tab{i}" style="tab"/></Repeat></Row>
              <Row pos="100,150"><Repeat count="2"><CheckBox name="_box{i}" style="check"/></Repeat></Row>
              <TableView name="_list" pos="700,100" size="200,200" cell="200,50"/>
            </Layout>)");
        addLayout("Box.csb", R"(<Layout size="200,50"><Text name="_name" pos="50%,50%"/></Layout>)");
        // Placed first, so the layouts in the temporary folder are found ahead of others with the
        // same name.
        engine::files().prependSearchPath(_layouts.path());
        for (const UIType type : {Plain, Full, OtherFull, City, Hud, Login, Loading, Chat, Battle, Replay})
            uiSystem().supply(type, factoryOf<Probe, ProbeArgs>());
    }

    // The cast is unchecked: the type must be loaded and supplied by Probe or a class derived from
    // it. Tests that supply another class use find instead.
    static Probe& probe(UIType type) { return *Handle<Probe>(static_cast<Probe*>(uiSystem().find(type))); }

    Probe& show(UIType type) {
        OpenUI(type);
        // Twice the settling time leaves room for the screen's own opening and for the HUD that a
        // hub brings along.
        run(2 * Settled);
        return probe(type);
    }

private:
    void addLayout(std::string_view name, std::string_view xml) {
        // Called once for each layout; creating a folder that already exists is no error.
        std::filesystem::create_directories(_layouts.path() / "csb/ui");
        engine::writeFileAtomically(_layouts.path() / "csb/ui" / name, xml);
    }

    TempFolder _layouts;
};

} // namespace velmora::test
