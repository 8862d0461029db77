#pragma once

// SwitchHint: a machine's switch tapped before its ice is in says why nothing happens.
// It shows `message` on the scene's hint line and lights up `place`, the rectangle the
// machine's bowl is dropped in; when the bowl is already on the machine and still
// pouring, it shows `waitMessage` instead. Once Buttons arms the switch this stays quiet.

#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class SwitchHint : public ComponentOf<SwitchHint> {
public:
    static const ComponentType& Type();

    ObjectRef bowl;   // the bowl whose ice the machine needs
    ObjectRef place;  // sprite, hidden (alpha 0) while not lit
    ObjectRef hint;   // carries the HintLine
    std::string message;
    std::string waitMessage;

    void awake() override;
    void start() override;
    void update() override;
    double changesIn() const override;
    void onTap() override;

private:
    void lightPlace();
    double litLeft_ = 0;  // seconds the place stays lit
};

// HintLine: one short line of help, shown for a few seconds. Its object is shown while
// a line is up; `text` is the label the line goes in.
class HintLine : public ComponentOf<HintLine> {
public:
    static const ComponentType& Type();

    ObjectRef text;

    void awake() override;
    void update() override;
    double changesIn() const override;
    void show(const std::string& line);

private:
    double left_ = 0;  // seconds until the line goes
};

}  // namespace sip
