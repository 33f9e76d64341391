/* The engine's one entry point. A host writes NAMES.DAT and the input data
   file into its current directory, then calls QGO(11004, decimal, 0). */
#ifndef QUARN_API_H
#define QUARN_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* key: 11004, else 99 is returned at once. decimal: 2 for a decimal comma
   in the report and runtime message file. third: ignored. Returns 0 after a
   normal end, 100 + n after input error n, 200 + n after runtime error n,
   999 after an internal error, or a negative status (-502 no analysis,
   -500 load cases without solution, -300 or minus a warning number). */
int32_t QGO(int32_t key, int32_t decimal, int32_t third);

#ifdef __cplusplus
}
#endif

#endif
