/* The buttons' IDs are the codes of the characters that press them (the resource compiler takes
   numbers, not character constants). */
#define IDC_DISPLAY 100
#define IDC_BACK 8     /* backspace */
#define IDC_MUL 42     /* '*' */
#define IDC_ADD 43     /* '+' */
#define IDC_SUB 45     /* '-' */
#define IDC_DIV 47     /* '/' */
#define IDC_0 48       /* '0' to '9' */
#define IDC_1 49
#define IDC_2 50
#define IDC_3 51
#define IDC_4 52
#define IDC_5 53
#define IDC_6 54
#define IDC_7 55
#define IDC_8 56
#define IDC_9 57
#define IDC_EQUALS 61  /* '=' */
#define IDC_CLEAR 67   /* 'C' */
