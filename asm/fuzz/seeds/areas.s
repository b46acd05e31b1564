	.area	vec (abs)
	.org	0xFFFE
	.word	start
	.text
start:	ldx	#0x1000
1$:	brclr	0x2e,x,#0x80,1$
	bra	start
