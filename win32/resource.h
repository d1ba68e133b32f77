// SPDX-License-Identifier: MIT
// Resource identifiers, shared by kuvela.rc and the window.
#ifndef KUVELA_WIN32_RESOURCE_H
#define KUVELA_WIN32_RESOURCE_H

#define IDI_KUVELA 1
#define IDB_WAIT_A 101
#define IDB_WAIT_B 102
#define IDB_FAILURE 103
#define IDB_SUCCESS 104

#endif  // KUVELA_WIN32_RESOURCE_H
