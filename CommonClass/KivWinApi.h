#pragma once

// The Windows calls the common library was written against, under their Windows names.

struct tagRECT {
    int left;
    int top;
    int right;
    int bottom;
};

struct tagPOINT {
    int x;
    int y;
};

// Fills n bytes with 0.
void ZeroMemory(void* p, unsigned n);
// Copies n bytes; the areas must not overlap.
void CopyMemory(void* dst, const void* src, unsigned n);
// Copies n bytes; the areas may overlap.
void MoveMemory(void* dst, const void* src, unsigned n);
// a * b as a 32-bit product, divided by c with truncation toward zero; -1 for c = 0 or a quotient beyond
// 32 bits.
int MulDiv(int a, int b, int c);
// Writes the value in decimal whatever the radix (at most 12 bytes with the NUL); returns dst.
char* itoa(int value, char* dst, int radix);
// Always false: narrow texts are handled byte by byte.
bool IsDBCSLeadByte(unsigned char c);
// p + 1.
char* CharNext(char* p);
// The square root of x * x + y * y.
double _hypot(double x, double y);
// The first occurrence in s of the one-byte character made of the low byte of ch; null when none.
const char* StrChr(const char* s, unsigned short ch);
// Shows nothing.
void MessageBox(unsigned owner, const char* text, const char* caption, unsigned type);
// Always false.
bool PtInRect(tagRECT* rect, tagPOINT point);
