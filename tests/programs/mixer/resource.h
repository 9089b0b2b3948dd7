/* Each colour's bar and the figure under it; the bars' IDs follow each other, red first. */
#define IDD_MIXER 1
#define IDC_RED 101
#define IDC_GREEN 102
#define IDC_BLUE 103
#define IDC_RED_VALUE 111
#define IDC_GREEN_VALUE 112
#define IDC_BLUE_VALUE 113
#define IDC_SAMPLE 120
