x == 2+3*4
y = x << 2 | 1
.if y
.byte <y, >y, "AB
.else
.ascii "no"
.endif
.include "defs.inc"
.dbfile a.c
.dbline 3
	nop
