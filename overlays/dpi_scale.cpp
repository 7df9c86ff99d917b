#include "overlays/dpi_scale.h"

#include "framework/mul_div.h"

int UsableDpi(int dpi)
{
    return dpi > 0 ? dpi : kBaseDpi;
}

int ScaleToDpi(int pixelsAt96, int dpi)
{
    return MulDivRounded(pixelsAt96, UsableDpi(dpi), kBaseDpi);
}
