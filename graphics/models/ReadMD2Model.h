// Reads an MD2 file into a model: its raw lumps and the static pose of its second frame.
#pragma once

#include "graphics/models/Md2Model.h"

// 1 on success. 0 when the file cannot be opened, is not an MD2 file of version 8, has fewer than two
// frames, or has counts, offsets or indices that do not fit the file; a line on standard error says
// which. A rejected file leaves no arrays in the model.
int ReadMD2Model(const char* path, Md2Model* model);
