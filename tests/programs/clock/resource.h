#define IDI_CLOCK 101
