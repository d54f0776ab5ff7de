// The vector description of every icon of the bundle: its name, its 1x size and how it is drawn.
#pragma once

#include "canvas.h"

#include <vector>

struct IconDescription
{
    const char *name;
    int width;
    int height;
    void (*draw)(Canvas &canvas);
};

const std::vector<IconDescription> &iconDescriptions();
