start::	ldaa	#5
	jmp	start
	jsr	putc
