#include <cstdio>

int firstByte(const char *path)
{
    FILE *f = fopen(path, "rb");
    const int c = f ? fgetc(f) : -1;
    if (f)
        fclose(f);
    return c;
}
