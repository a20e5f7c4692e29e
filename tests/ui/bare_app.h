// An application over the scripted services, for the toolkit's own tests.
#pragma once

#include "ui/application.h"
#include "ui/doubles.h"

namespace ui {

struct BareApp {
    ScriptedMessages messages;
    ScriptedFiles files;
    RecordingPreview preview;
    FakeSystem system;
    Application app{Services{&messages, &files, &preview, &system}};
};

}  // namespace ui
