// Scripted message boxes, file dialogs and preview beside Qt's own text
// metrics: the services of a front-end test over small forms.
#pragma once

#include "qt/services_qt.h"
#include "ui/application.h"
#include "ui/doubles.h"

namespace quotaris::testing {

struct ScriptedQtServices {
    ui::ScriptedMessages messages;
    ui::ScriptedFiles files;
    ui::RecordingPreview preview;
    qtfront::QtSystemService system;
    ui::Services services() { return {&messages, &files, &preview, &system}; }
};

}  // namespace quotaris::testing
