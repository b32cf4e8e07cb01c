/*
 * Lets the player switch music, sound and two kinds of voice, and set one volume for music and
 * sound together. Each control is first filled from the stored state and then wired to its setter;
 * where the main city is the hub, its ambience loop is adjusted too.
 */
#include "main/UI/City/UIMaincity.h"
#include "main/UI/Framework/Prelude.h"

namespace velmora {

/// The volume and the four switches. A change takes effect, and is stored, at once.
class UISetting : public UIBase {
public:
    UISetting() : UIBase("UISetting.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        wireSwitch("_checkBox1", GetMusicFlag(), switchMusic);
        wireSwitch("_checkBox2", GetSoundFlag(), switchSound);
        wireSwitch("_autoCheckBox1", GetPlayCountryFlag(), SetCountryVoice);
        wireSwitch("_autoCheckBox2", GetPlaySiliaoFlag(), SetSiliaoVoice);

        // Rounded, not cut off, so a product of 28.99 gives 29. The handler is attached
        // afterwards, so this first value does not set the volumes.
        _slider1.setPercent(int(std::lround(GetMusicVolume() * 100)));
        _slider1.onChanged([this](int percent) { setVolume(percent); });
        showVolume();
    }

    void Open() { addUIAction("_panelCenter", UIActionType::Pop); }

private:
    /// Null unless the main city is the hub.
    static UIMaincity* city() { return dynamic_cast<UIMaincity*>(uiSystem().GetManager()); }

    static void switchMusic(bool on) {
        if (!on) return StopMusic();
        OpenMusic();
        forgetMusic();
        // The track depends on the hub below this screen: one for the city, another elsewhere.
        PlayMusic1(city() ? "bgm_01" : "bgm_03");
    }

    static void switchSound(bool on) {
        if (!on) return StopSound();
        OpenSound();
        if (city()) city()->startAmbience();
    }

    void wireSwitch(std::string_view name, bool on, void (*change)(bool)) {
        // Set before the handler is attached, so filling the box does not count as a change.
        bind<CheckBox>(name).setChecked(on);
        onCheck(name, change);
    }

    void setVolume(int percent) {
        SetMusicVolume(percent);
        SetSoundVolume(percent);
        // The running loop gets its volume through its own handle, read back after SetSoundVolume
        // so that it is the new one.
        if (city()) city()->setAmbienceVolume(GetSoundVolume());
        showVolume();
    }

    void showVolume() { setText("_sliderText1", fmt::format("{}%", _slider1.percent())); }

    Slider& _slider1 = bind<Slider>("_slider1");
};

REGISTER_SCREEN(UIType_Setting);

} // namespace velmora
