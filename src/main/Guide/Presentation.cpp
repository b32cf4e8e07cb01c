#include "main/Guide/Presentation.h"

#include "app/config/Edition.h"
#include "engine/Director.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/EventBus.h"
#include "main/Guide/Chapters.h"
#include "main/Guide/GuideLending.h"
#include "main/Guide/GuideTarget.h"
#include "main/Logic/Fight.h"
#include "main/Logic/GameLevel.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Layouts.h"
#include "main/UI/Framework/Sound.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/View.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/fight/LiveStage.h"

#include <cmath>
#include <numbers>

namespace velmora::guide {
namespace {

namespace act = engine::act;
using engine::Handle, engine::Node, engine::Vec2, engine::Widget;

constexpr int TopZ = 100;
/// The band of a PvE battle that its masks cover, so the battlefield stays free.
constexpr float BattleBand = 90;
/// The tag of the battle backdrop on the overlay.
constexpr int BackdropTag = 11;
constexpr int ItemOfTheBag = TutorialGiftItem;

constexpr auto Finger = "csb/texiao/ui/T_u_xs_xinshoudianji.csb";
constexpr auto Arrow = "csb/texiao/ui/T_u_xs_xinshoudianji_1.csb";
/// Where the arrow points unturned, in degrees from the x axis (y up); a rotation turns it clockwise.
constexpr float ArrowHeading = 225;
constexpr auto TapHint = "csb/texiao/ui/T_u_xs_xinshoudianji2.csb";
constexpr auto Unlocked = "csb/texiao/ui/T_u_xs_xinshougongnengkaiqi2.csb";

/// Plays a clip of an effect file once, then removes it and calls `done`.
Animation& playOnce(Node& parent, Vec2 position, const std::string& file, int zOrder, engine::Callback done = {}) {
    auto& effect = parent.addChild(engine::make<Animation>(file), zOrder);
    effect.setPosition(position);
    effect.palyAndRemove("animation0", std::move(done));
    return effect;
}

/// What the step on screen put up, and how it goes on.
struct Shown {
    Handle<Node> root;
    Handle<Node> tip;
    engine::Callback next;
    Handle<Widget> gStopLayout;   ///< the blocker after a tap, until the next step shows
    Handle<Node> gAni;            ///< the counter table, which stays until the overlay goes
    Handle<Node> gWarrorBodyAnim; ///< the speaker's portrait
    /// The finger over the target, on the overlay itself.
    Handle<Node> gGuideAni;
    /// The control that an unlock greys until its icon lands.
    Handle<Widget> greyed;
    /// The step on display holds the battle: a line to read or a move to make does not let the fight run on.
    bool holdsBattle = false;
};

Shown& shown() {
    return engine::service<Shown>();
}

Node* overlay() {
    return gGuideRoot();
}

engine::Size window() {
    return engine::director().visibleSize();
}

/// The margins of a window taller or wider than the layouts, beside and above them.
float offX() {
    return OFF_X();
}

float offY() {
    return OFF_Y();
}

Widget* target() {
    return Guide::getInstance()._simButton.get();
}

/// The target's frame in the world, and so on the overlay, which stands at the origin.
engine::Rect box() {
    const Widget* control = target();
    return control ? control->worldBounds() : engine::Rect{};
}

/// The target's left edge as its layout has it: a bubble's side is chosen so, whatever the window beside the layout.
float layoutLeft() {
    const Widget* control = target();
    return control ? layoutOrigin(*control).x : 0;
}

bool inPveBattle() {
    return IsForefront(UIType_BattleUI);
}

void removeFinger() {
    if (Node* finger = shown().gGuideAni.get()) finger->remove();
    shown().gGuideAni = {};
}

/// The looping finger over the target's centre, turned so that its hand is seen whole and leaves its texts readable.
void addFinger(std::string_view file, Vec2 centre) {
    removeFinger();
    Animation* finger =
        CreateAnimation(*overlay(), file, "animation0", {.position = centre, .loop = true, .zOrder = 1});
    if (!finger) return;
    // Over a close button at the window's edge it points into the bar beside the field.
    finger->setReachesWindowEdges(true);
    const Widget* control = target();
    finger->setScale(control ? fingerFacing(centre, window(), *control) : fingerFacing(centre, window()));
    shown().gGuideAni = *finger;
}

void removeTip() {
    if (Node* tip = shown().tip.get()) tip->remove();
    shown().tip = {};
}

/// Ends the step: what it shows goes, and the chapter moves on, once. A bubble is no part of it: it stands over its
/// target until the player takes the step that follows it (a tap on the target, the end of a drag, a tap anywhere
/// after an arrow), another bubble takes its place, or the overlay goes.
void finish() {
    Shown& now = shown();
    if (Node* root = now.root.get()) root->remove();
    now.root = {};
    removeFinger();
    Guide::getInstance()._simButton = {};
    guideHook().GuideCallBack = {};
    // The hold ends with the step that set it, also where the next step waits for something that the fight brings.
    if (std::exchange(now.holdsBattle, false)) setBattlePause(false);
    if (!overlay()) return;
    if (auto next = std::exchange(now.next, {})) next();
}

/// A blocker for a while against taps that were already on their way.
void blockFor(Node& parent, float seconds) {
    Widget& blocker = createLayout(parent, 0, 0, window().width, window().height);
    blocker.setZOrder(TopZ);
    blocker.after(seconds, [&blocker] { blocker.remove(); });
}

void putUpStopLayout(float seconds) {
    Node* root = overlay();
    if (!root || shown().gStopLayout.get()) return;
    Widget& blocker = createLayout(*root, 0, 0, window().width, window().height);
    blocker.setZOrder(TopZ);
    shown().gStopLayout = blocker;
    blocker.after(seconds, [&blocker] { blocker.remove(); });
}

/// Four swallowing rectangles around a hole, or, in a PvE battle, two beside it within the bottom band. They cover the
/// bars beside or above the field too, where a screen's edge panels may stand, and so may the hole.
Node& mask(Node& parent, const engine::Rect& hole) {
    Node& node = parent.add<Node>();
    node.setReachesWindowEdges(true);
    const engine::Rect whole = wholeWindow();
    const float left = whole.left(), right = whole.right(), bottom = whole.bottom(), top = whole.top();
    if (inPveBattle()) {
        createLayout(node, left, 0, std::max(0.f, hole.left() - left), BattleBand);
        createLayout(node, hole.right(), 0, std::max(0.f, right - hole.right()), BattleBand);
        return node;
    }
    createLayout(node, left, hole.top(), whole.size.width, std::max(0.f, top - hole.top()));
    createLayout(node, left, bottom, whole.size.width, std::max(0.f, hole.bottom() - bottom));
    createLayout(node, left, hole.bottom(), std::max(0.f, hole.left() - left), hole.size.height);
    createLayout(node, hole.right(), hole.bottom(), std::max(0.f, right - hole.right()), hole.size.height);
    return node;
}

/// The tap handler of a POINT step, which the toolkit runs when the control it waits for is tapped, before the
/// control's own handler.
engine::Callback createCallBack() {
    return [] {
        if (!overlay()) return;
        guideHook().GuideCallBack = {};
        removeTip();
        finish();
        putUpStopLayout(1.2f);
    };
}

void createSimButton(Node& root) {
    engine::Rect hole = box();
    hole.origin += Vec2{2, 2};
    hole.size.width -= 4;
    hole.size.height -= 4;
    mask(root, hole);
    addFinger(Finger, hole.center());
    blockFor(root, 0.5f);
    guideHook().gGuideName = target() ? target()->name() : std::string();
    guideHook().GuideCallBack = createCallBack();
}

/// A layer over the whole window that waits for a release anywhere.
Widget& tapAnywhere(Node& parent, engine::Callback released) {
    Widget& layer = createLayout(parent, 0, 0, window().width, window().height);
    layer.setZOrder(TopZ);
    layer.setTouchHandler([released = std::move(released)](const engine::Touch& touch) {
        if (touch.released()) released();
    });
    return layer;
}

std::string portraitOf(int speaker) {
    const CharacterRow* row = tables()._CharacterDataManager.find(speaker);
    if (!row) return {};
    return fmt::format("csb/quanshenxiang{}/{}.csb", row->isSoldier() ? "_xb" : "", row->bodyImage);
}

/// Shows the speaker's side of the dialog, with its name and words. Returns the side's head image.
Node& refreshDialog(View& dialog, const GuideStepRecord& row) {
    const int side = row.turn == 1 ? 1 : 2;
    const auto ofSide = [side](std::string_view name) { return fmt::format("{}{}", name, side); };
    dialog.setShown("_tipNode1", side == 1);
    dialog.setShown("_tipNode2", side == 2);
    CreateAnimation(dialog.bind(ofSide("_ani")), TapHint, "animation0", {.loop = true});
    dialog.setText(ofSide("_nameText"), row.name);
    dialog.setText(ofSide("_contentText"), row.des);
    return dialog.bind(ofSide("_headImage"));
}

/// How far above the head's place the centre of the stranger's picture stands, so that the figure's feet stand
/// on the scroll's top edge.
constexpr float StrangerRise = 200;

void createDialog(Node& root, const GuideStepRecord& row) {
    createLayout(root, 0, 0, window().width, window().height);
    auto& dialog = root.add<View>("PVEDialogLayer.csb");
    dialog.setPosition({offX(), offY()});
    Node& head = refreshDialog(dialog, row);
    if (Node* old = shown().gWarrorBodyAnim.get()) old->remove();
    Animation* body = row.heroid && *row.heroid
                          ? CreateAnimation(head, portraitOf(*row.heroid), "animation0", {.loop = true, .zOrder = 2})
                          : nullptr;
    if (body)
        shown().gWarrorBodyAnim = *body;
    else {
        // The stranger's figure stands on the scroll, as the heroes' do: its picture is centred on it.
        auto& stranger = head.add<engine::Sprite>("res/shenmiren.png");
        stranger.setName("_strangerFigure");
        stranger.setPosition({0, StrangerRise});
    }
    constexpr float PortraitScale = 1.2f;
    head.setScale({row.turn == 0 ? -PortraitScale : PortraitScale, PortraitScale});
    playClip(dialog.layout());

    auto& panel = dialog.bind<Widget>("Panel_1");
    panel.setTouchable(true);
    panel.setTouchHandler([](const engine::Touch& touch) {
        if (!touch.released()) return;
        // The blocker stays a moment after the words go, against a second tap.
        if (Node* root = overlay()) blockFor(*root, 0.3f);
        finish();
    });
}

/// The bubble's size, as its layout has it.
constexpr engine::Size BubbleSize{272, 104};

/// Places a bubble by its lower-left corner, kept whole within the window.
void placeBubble(Node& tip, Vec2 corner) {
    const engine::Size room = window();
    tip.setPosition({std::clamp(corner.x, 0.f, room.width - BubbleSize.width),
                     std::clamp(corner.y, 0.f, room.height - BubbleSize.height)});
}

/// The bubble layout, its text set and the frame chosen whose tail points to the target.
View& bubble(std::string_view text, bool tailRight) {
    removeTip();
    auto& tip = overlay()->add<View>("GuideMiniTip.csb");
    tip.setZOrder(TopZ);
    tip.setText("_tip", text);
    tip.setShown("_frame1", !tailRight);
    tip.setShown("_frame2", tailRight);
    shown().tip = tip;
    return tip;
}

/// Half the arrow's extent, which stays inside the window.
constexpr float ArrowHalf = 30;

/// Turns the arrow on a bubble to point at the target's centre. The bubble's table sets its place; one that would
/// leave the window goes beside the target, on the bubble's side of it, so the arrow is always seen and always points
/// at what the bubble explains, whatever the layout of the screen under it.
void aimArrow(Animation& arrow, const Node& tip, const engine::Rect& target) {
    const engine::Size room = window();
    const Vec2 centre = target.center();
    Vec2 place = arrow.worldPosition();
    const auto outside = [&](Vec2 point) {
        return point.x < ArrowHalf || point.y < ArrowHalf || point.x > room.width - ArrowHalf ||
               point.y > room.height - ArrowHalf;
    };
    if (outside(place)) {
        Vec2 away = tip.worldBounds().center() - centre;
        const float length = std::hypot(away.x, away.y);
        away = length > 0 ? Vec2{away.x / length, away.y / length} : Vec2{1, 0};
        const float reach = std::max(target.size.width, target.size.height) / 2 + ArrowHalf;
        place = centre + Vec2{away.x * reach, away.y * reach};
    }
    place = {std::clamp(place.x, ArrowHalf, room.width - ArrowHalf),
             std::clamp(place.y, ArrowHalf, room.height - ArrowHalf)};
    arrow.setPosition(arrow.parent()->toLocal(place));
    Node* inner = arrow.find("inner");
    if (!inner) return;
    const Vec2 to = centre - place;
    const float heading = std::atan2(to.y, to.x) * 180 / std::numbers::pi_v<float>;
    // Turning is clockwise.
    inner->setScale({1, 1});
    inner->setRotation(ArrowHeading - heading);
}

void createButtonTip(std::string_view text) {
    const engine::Rect at = box();
    const Vec2 p = at.origin;
    const float w = at.size.width, h = at.size.height;
    const bool right = layoutLeft() > 480, high = p.y > 270;
    View& tip = bubble(text, right);
    placeBubble(tip, {p.x + w / 2 + (right ? -230 : 60), p.y + h / 2 + (high ? -110 : 55)});
    const Vec2 arrowAt = right ? (high ? Vec2{160, 135} : Vec2{150, -80}) : (high ? Vec2{0, 135} : Vec2{0, -80});
    if (Animation* arrow = CreateAnimation(tip, Arrow, "animation0", {.position = arrowAt, .loop = true})) {
        if (Node* inner = arrow->find("inner")) inner->setScale({right ? -1.f : 1.f, high ? -1.f : 1.f});
        aimArrow(*arrow, tip, at);
    }
}

void createMiniTip(std::string_view text) {
    const engine::Rect at = box();
    const Vec2 p = at.origin;
    const float w = at.size.width, h = at.size.height;
    const float x = layoutLeft();
    const bool nearLabel = x > 170 && x < 180;
    Vec2 place;
    bool right = true;
    if (p.y > 270) {
        if (x == 818)
            place = {p.x + w / 2 - 120, p.y - 140};
        else if (x > 800)
            place = {p.x + w / 2 - 200, p.y};
        else if (x > 480)
            place = {p.x + w / 2, p.y - 120};
        else if (nearLabel)
            place = {p.x + w / 2 + 20, p.y - 140};
        else
            right = false, place = {p.x + w / 2 + 100, p.y - 50};
    } else {
        if (x > 800)
            place = {p.x + w / 2 - 120, p.y};
        else if (x > 480)
            place = {p.x + w / 2, p.y + h + 120};
        else
            right = false, place = {p.x + w / 2 + (nearLabel ? -25 : 0), p.y + h + 180};
    }
    View& tip = bubble(text, right);
    // The place is the bubble's centre.
    placeBubble(tip, place - Vec2{BubbleSize.width / 2, BubbleSize.height / 2});
}

void createMiniTipArrow(Node& root) {
    Node* tip = shown().tip.get();
    const Vec2 p{layoutLeft(), box().origin.y};
    if (tip) {
        struct Place {
            Vec2 at;
            float rotation;
        };
        const Place place = p.x == 818               ? Place{{170, 240}, 135}
                            : p.x > 800              ? Place{{300, 190}, -135}
                            : p.x > 170 && p.x < 180 ? Place{{30, 150}, 135}
                            : p.y > 270              ? Place{{50, 200}, 135}
                                                     : Place{{145, -100}, -45};
        if (Animation* arrow = CreateAnimation(*tip, Arrow, "animation0", {.position = place.at, .loop = true})) {
            if (Node* inner = arrow->find("inner")) inner->setRotation(place.rotation);
            aimArrow(*arrow, *tip, box());
        }
    }
    tapAnywhere(root, [] {
        removeTip();
        finish();
        putUpStopLayout(1.f);
    });
}

void createGuideMove(Node& root) {
    Guide& focus = Guide::getInstance();
    focus._callBack = {};
    const engine::Rect at = box();
    mask(root, {at.origin - Vec2{10, 10}, {at.size.width + 20, at.size.height + 20}});
    addFinger("csb/texiao/ui/T_u_xs_xinshoudianji_0.csb", at.center());
    // The finger takes no touch, so the control under it is dragged; any release on it ends the step.
    guideHook().gGuideName = target() ? target()->name() : std::string();
    guideHook().GuideCallBack = [] {
        if (!overlay()) return;
        removeTip();
        finish();
    };
}

struct Unlock {
    UIType screen;
    std::string_view control;
    float scale;
    Vec2 point;
    Vec2 effectAt;
};

const Unlock* unlockOf(int feature) {
    static const Unlock unlocks[] = {
        {UIType_BottomList, "_warriorButton", 1, {40, 40}, {-256, 287}},
        {UIType_BottomList, "_soliderButton", 1, {40, 40}, {-256, 287}},
        {UIType_MaincityUI, "_recruitButton", 1, {40, 40}, {-256, 287}},
        {UIType_MaincityUI, "_trainButton", 0.5f, {111, 111}, {-186, 357}},
        {UIType_BottomList, "_bagBottom", 1, {40, 40}, {-256, 287}},
        {UIType_MaincityUI, "_teachButton", 0.5f, {111, 111}, {-174, 355}},
        {UIType_BottomList, "_fomationButton", 1, {40, 40}, {-256, 287}},
        {UIType_MaincityUI, "_customMapButton", 1, {40, 40}, {-256, 287}},
        {UIType_MaincityUI, "_smeltButton", 1, {40, 40}, {-256, 287}},
    };
    return feature >= 1 && feature <= 9 ? &unlocks[feature - 1] : nullptr;
}

/// The feature's control greys, an icon of it flies in and lands on it, and it lights up again.
void createUnlock(Node& root, int feature) {
    createLayout(root, 0, 0, window().width, window().height);
    session().gGuideOpen.insert(GuideFeature(feature));
    // The city and the bar take their locks off the unlocked features when the lord's state changes.
    DispatchEvent(GameEvent_MyselfInfoChange);
    const Unlock* unlock = unlockOf(feature);
    UIBase* screen = unlock ? screenInstance(unlock->screen) : nullptr;
    Widget* control = unlock ? targetOf(unlock->screen, unlock->control).get() : nullptr;
    if (!screen || !control) return finish();
    Guide& focus = Guide::getInstance();
    focus._focus = Handle<Node>(screen);
    focus._simButton = *control;

    PlaySound1("ui_open_01");
    control->setTint({77, 77, 77});
    shown().greyed = *control;
    playOnce(*screen, screen->toLocal({480 + offX(), 270 + offY()}), _TC("T_u_xs_xinshougongnengkaiqi"), 10);
    // The icon is the control's own picture.
    const auto* picture = dynamic_cast<const engine::Sprite*>(control);
    const auto* button = dynamic_cast<const engine::Button*>(control);
    auto& icon = root.add<engine::Sprite>();
    if (const engine::SpriteFrame* frame = picture ? picture->frame() : button ? button->normalImage() : nullptr)
        icon.setFrame(frame);
    icon.setVisible(false);
    icon.setZOrder(10);
    icon.setPosition({480 + offX(), 270 + offY()});
    icon.setScale(0.2f);
    const Vec2 landing = control->toWorld({unlock->point.x, unlock->point.y});
    Handle<Widget> lit = *control;
    icon.run(act::sequence(act::delay(1), act::show(), act::scaleTo(0.1f, unlock->scale), act::delay(1.5f),
                           act::moveTo(0.3f, landing), act::call([lit] {
                               Widget* control = lit.get();
                               if (!control) return finish();
                               control->setTint({255, 255, 255});
                               shown().greyed = {};
                               control->setTouchable(true);
                               playOnce(*control, control->localBounds().center(), Unlocked, 0, [] { finish(); });
                           }),
                           act::hide()));
}

void createBackdrop(Node& parent) {
    if (parent.childByTag(BackdropTag)) return;
    auto& sky = parent.add<engine::Sprite>("meishu/changjing/UI_zjm_zy_tian.png");
    sky.setTag(BackdropTag);
    sky.setZOrder(0);
    sky.stretch({window().width, 228});
    sky.setPosition({window().width / 2, 426 + 2 * offY()});
    auto& ground = sky.add<engine::Sprite>("meishu/changjing/UI_cj_dimian.png");
    ground.setPosition({window().width / 2, -114 - offY()});
    for (const float x : {256.f, 768.f})
        ground.add<engine::Sprite>("meishu/changjing/UI_cj_shan.png").setPosition({x, 450});
    ground.add<engine::Sprite>("meishu/changjing/UI_cj_qianjing.png").setPosition({0, 100});
    SetVisible(UIType_MaincityUI, false);
}

void closeBackdrop(Node& parent) {
    if (Node* backdrop = parent.childByTag(BackdropTag)) backdrop->remove();
    lending().clearFightHero();
    SetVisible(UIType_MaincityUI, true);
}

void createCounterTable(Node& parent, Node& root) {
    Node* table = shown().gAni.get();
    if (!table) {
        Animation* made = CreateAnimation(parent, _TC("T_zc_bingzhongkezhi"), "animation0",
                                          {.position = {480 + offX(), 270 + offY()}, .zOrder = 10});
        if (!made) return finish();
        shown().gAni = *made;
        table = made;
    }
    tapAnywhere(root, [table = Handle<Node>(table)] {
        if (auto* animation = dynamic_cast<Animation*>(table.get())) {
            animation->play("animation1");
            animation->after(0.25f, [animation] { animation->setPosition({332 + offX(), 328 + 2 * offY()}); });
        }
        finish();
    });
}

/// A hero step: the first card of the battle's hero list becomes the target.
void updateFight() {
    if (!focusOn(UIType_BattleUI)) return;
    Guide& focus = Guide::getInstance();
    focus._simButton = targetOf(UIType_BattleUI, "_warriorListView[0]");
    focus._callBack = {};
    focus._step = 1;
}

} // namespace

namespace {

// How far right of and below its tip the hand reaches, at any frame of its press, and how far it comes back over
// the tip's other side.
constexpr float Reach = 70, Drop = 60, Back = 4;

/// Where the hand lies, at any frame of its press, when the finger is so turned.
engine::Rect handArea(Vec2 tip, Vec2 facing) {
    const float left = facing.x > 0 ? tip.x - Back : tip.x - Reach;
    const float bottom = facing.y > 0 ? tip.y - Drop : tip.y - Back;
    return {{left, bottom}, {Reach + Back, Drop + Back}};
}

void collectTexts(const Node& node, std::vector<engine::Rect>& texts) {
    for (const auto& child : node.children()) {
        if (!child->visible()) continue;
        const auto* text = dynamic_cast<const engine::Text*>(child.get());
        if (text && !text->string().empty()) texts.push_back(text->worldBounds());
        collectTexts(*child, texts);
    }
}

} // namespace

Vec2 fingerFacing(Vec2 point, engine::Size window) {
    return {point.x + Reach > window.width ? -1.f : 1.f, point.y - Drop < 0 ? -1.f : 1.f};
}

Vec2 fingerFacing(Vec2 point, engine::Size window, const Node& target) {
    std::vector<engine::Rect> texts;
    collectTexts(target, texts);
    const Vec2 fits = fingerFacing(point, window);
    const auto covers = [&](Vec2 facing) {
        const engine::Rect hand = handArea(point, facing);
        return std::ranges::any_of(texts, [&](const engine::Rect& text) { return hand.intersects(text); });
    };
    const auto inWindow = [&](Vec2 facing) {
        const engine::Rect hand = handArea(point, facing);
        return hand.left() >= 0 && hand.right() <= window.width && hand.bottom() >= 0 && hand.top() <= window.height;
    };
    // The side that fits the window, unless the hand would lie over a text of the target, such as a cell's count,
    // and another side that fits leaves it readable. A caption across the target's middle is covered from every side.
    if (!covers(fits)) return fits;
    for (const Vec2 other : {Vec2{-fits.x, fits.y}, Vec2{fits.x, -fits.y}, Vec2{-fits.x, -fits.y}})
        if (inWindow(other) && !covers(other)) return other;
    return fits;
}

bool createGuideStep(const GuideStepRecord& row, engine::Callback next, int /*step*/) {
    Node* parent = overlay();
    if (!parent) return false;
    takeDownGuideStep();
    Shown& now = shown();
    now.next = std::move(next);
    now.holdsBattle = row.pausebattle == 1;
    setBattlePause(now.holdsBattle);
    if (Widget* stop = now.gStopLayout.get()) stop->after(0.2f, [stop] { stop->remove(); });

    Node& root = parent->add<Node>();
    root.setName("guideStep");
    now.root = root;
    switch (row.type) {
    case GUIDE_TYPE_POINT: createSimButton(root); break;
    case GUIDE_TYPE_DIALOG: createDialog(root, row); break;
    case GUIDE_TYPE_WARRIOR:
        if (GameLevel* level = GetGameLevel(); level && level->exists() && getFightType() && row.heroid)
            level->liveStage().SetSelected(*row.heroid, true);
        updateFight();
        break;
    case GUIDE_TYPE_TIP: createButtonTip(row.des); break;
    case GUIDE_TYPE_INFO: createMiniTip(row.des); break;
    case GUIDE_TYPE_OPEN: createUnlock(root, row.heroid.value_or(0)); break;
    case GUIDE_TYPE_ENTER_BATTLE: createBackdrop(*parent); break;
    case GUIDE_TYPE_ANI: createCounterTable(*parent, root); break;
    case GUIDE_TYPE_ITEM: showGetProps({{ItemOfTheBag, 1}}, {}, [] { finish(); }); break;
    case GUIDE_TYPE_CLOSE_BATTLE: closeBackdrop(*parent); break;
    case GUIDE_TYPE_TIP_1: createMiniTipArrow(root); break;
    case GUIDE_TYPE_MOVE: createGuideMove(root); break;
    default: break;
    }
    if (row.autoend == 1 && now.root.get()) root.after(float(row.endtime), [] { finish(); });
    return true;
}

void takeDownGuideStep() {
    Shown& now = shown();
    // An unlock cut short leaves its control lit, as it would have landed.
    if (Widget* greyed = std::exchange(now.greyed, {}).get()) greyed->setTint({255, 255, 255});
    if (Node* root = now.root.get()) root->remove();
    now.root = {};
    removeFinger();
    now.next = {};
    guideHook().GuideCallBack = {};
}

void takeDownGuideTip() {
    removeTip();
}

void removeCounterTable() {
    if (Node* table = shown().gAni.get()) table->remove();
    shown().gAni = {};
}

} // namespace velmora::guide
