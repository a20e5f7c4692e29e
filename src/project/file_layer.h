// The file operations of saving and opening projects: the toolkit's file
// layer, through which the settings file is written the same way.
#pragma once

#include <string>

#include "ui/file_layer.h"

namespace quotaris {

using ProjectFileLayer = ui::FileLayer;
using ui::FileStatus;
using ui::readWholeFile;
using ui::removeFile;
using ui::replaceFile;
using ui::writePrivateFile;

inline ProjectFileLayer& projectFileLayer() { return ui::fileLayer(); }
inline ProjectFileLayer* setProjectFileLayer(ProjectFileLayer* layer) { return ui::setFileLayer(layer); }

// Removes what saves killed in the folder of the file at path left there.
void removeLeftSavesBeside(const std::string& path);

}  // namespace quotaris
