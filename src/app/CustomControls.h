#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/ArrayBase.h"
#include "runtime/Types.h"

// Changes at run time which keys drive a named control, and gives and applies the whole key mapping as texts, one
// per control: its name, ";" and its key codes joined by "," ("left;37,65"). Every change is traced. The texts
// are kept by the game in its saved game attributes, which the saved-data layer writes whole or not at all.
class CustomControls {
public:
    static const rt::Class& staticClass();

    // The key becomes the control's only key, taken from any other control; the control is made if missing.
    static void setControl(const std::string& controlName, rt::Int keyCode);
    static void setControlByName(const std::string& controlName, const std::string& keyName);
    // The key joins the control's keys (at the end), taken from any other control.
    static void addKeyToControl(const std::string& controlName, rt::Int keyCode);
    static void addKeyToControlByName(const std::string& controlName, const std::string& keyName);
    static std::shared_ptr<rt::Array<std::string>> getControlConfig();
    // Applies texts of getControlConfig; controls no text names keep their keys. A text naming no control makes
    // it. An entry that is no text stops with "Invalid Cast", the entries before it applied.
    static void applyControlConfig(const std::shared_ptr<rt::ArrayBase>& config);

private:
    CustomControls() = default;
};
