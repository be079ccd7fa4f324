// Message box: modal, with a text, a title (the program's title when none is given),
// buttons and an icon; returns the button chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace forms {

// Buttons (add one icon and one default button).
inline constexpr std::int32_t kOkOnly = 0;
inline constexpr std::int32_t kOkCancel = 1;
inline constexpr std::int32_t kAbortRetryIgnore = 2;
inline constexpr std::int32_t kYesNoCancel = 3;
inline constexpr std::int32_t kYesNo = 4;
inline constexpr std::int32_t kRetryCancel = 5;
inline constexpr std::int32_t kCritical = 16;
inline constexpr std::int32_t kQuestion = 32;
inline constexpr std::int32_t kExclamation = 48;
inline constexpr std::int32_t kInformation = 64;
inline constexpr std::int32_t kDefaultButton2 = 256;
inline constexpr std::int32_t kDefaultButton3 = 512;
// Results.
inline constexpr std::int16_t kOk = 1;
inline constexpr std::int16_t kCancel = 2;
inline constexpr std::int16_t kAbort = 3;
inline constexpr std::int16_t kRetry = 4;
inline constexpr std::int16_t kIgnore = 5;
inline constexpr std::int16_t kYes = 6;
inline constexpr std::int16_t kNo = 7;

std::int16_t msgBox(const std::string& prompt, std::int32_t buttons = kOkOnly,
                    const std::string& title = {});

// The program's title (the default title of message boxes).
void setAppTitle(const std::string& title);
const std::string& appTitle();

// Tests answer message boxes without showing them: the handler gets the prompt, the
// buttons and the title that the box would show (after the default title is applied).
using MsgBoxHandler = std::function<std::int16_t(const std::string& prompt, std::int32_t buttons,
                                                 const std::string& title)>;
void setMsgBoxHandler(MsgBoxHandler handler);

}  // namespace forms
