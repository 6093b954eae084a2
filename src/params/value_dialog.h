// The value dialog frmGetValue: the three entry points, the checks of the three kinds with the
// letters' rules from the parameter table, and a typed value given as a "#" postfix expression.
#pragma once

#include <string>

namespace kx {

struct Model;
class Host;
struct Parameter;

// The letter's description ("left edge of window"), empty for a letter not in the table.
std::string PromptOf(const std::string& letter);
// "New value for x ? (left edge of window)", a line break, "(currently <value>)".
std::string PromptLabel(const std::string& letter, const std::string& current);

// Ask for a new value of letter; true and value changed only when a new value was accepted.
bool gGetVal(Model& m, Host& host, double& value, const std::string& letter);
bool gGetValLong(Model& m, Host& host, int& value, const std::string& letter);
bool gGetValString(Model& m, Host& host, std::string& value, const std::string& letter);
// The dialog of the row's kind for the row's own field; false for letters without a dialog.
bool AskParameter(Model& m, Host& host, const Parameter& p);

// A value typed as "#" and a postfix expression: the expression compiled into slot 2 (its errors
// shown) and evaluated once at X = C = 1 with the stop window up, since a series can take for
// ever. Slot 1 is the current one again afterwards.
enum class Expression { Value, NotANumber, Stopped };
Expression EvalExpression(Model& m, Host& host, const std::string& postfix, double& value);

// The checks behind them: true with value set when text passes; otherwise the message is shown.
bool CheckValidity(Model& m, Host& host, const std::string& letter, const std::string& text,
                   double& value);
bool CheckValidityLong(Model& m, Host& host, const std::string& letter, const std::string& text,
                       int& value);
bool CheckValidityString(const std::string& text, std::string& value);

}  // namespace kx
