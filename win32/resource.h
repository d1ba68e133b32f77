// SPDX-License-Identifier: MIT
// Resource identifiers, shared by kuvela.rc and the window.
#ifndef KUVELA_WIN32_RESOURCE_H
#define KUVELA_WIN32_RESOURCE_H

#define IDI_KUVELA 1
#define IDB_WAIT_A 101
#define IDB_WAIT_B 102
#define IDB_FAILURE 103
#define IDB_SUCCESS 104
// The same four pictures drawn at twice and three times the size, for
// screens of more dots per inch: 10 and 20 above the picture at 1x.
#define IDB_WAIT_A_2X 111
#define IDB_WAIT_B_2X 112
#define IDB_FAILURE_2X 113
#define IDB_SUCCESS_2X 114
#define IDB_WAIT_A_3X 121
#define IDB_WAIT_B_3X 122
#define IDB_FAILURE_3X 123
#define IDB_SUCCESS_3X 124

#endif  // KUVELA_WIN32_RESOURCE_H
