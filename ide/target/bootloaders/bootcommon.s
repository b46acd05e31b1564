; The part both bootloaders share: included by bootint.s and bootext.s,
; which give program (write one byte) and bulk_erase.
;
; The bootstrap ROM has loaded this program into RAM from 0x0000 and
; jumped to it, with the SCI still at the bootload rate. The host then
; talks at 9600 baud:
;   's' (wake-up, repeated)               answered with '>'
;   'B' 0x00 0x00 0x00 0xF5               bulk erase, then '>'
;   'P' or 'W', addr hi, addr lo, 0x00, n, then n data bytes
;                                        each byte written and read back,
;                                        the read-back sent; then '>'
; Anything else between commands is ignored.

REGS	= 0x1000	; register block, where reset puts it (INIT = 0x01)
BAUD	= 0x2B		; SCI baud rate control: SCP1-SCP0, SCR2-SCR0
SCCR2	= 0x2D		; SCI control 2: TE, RE
SCSR	= 0x2E		; SCI status
SCDR	= 0x2F		; SCI data: read = RDR, write = TDR
PPROG	= 0x3B		; EEPROM programming control
HPRIO	= 0x3C		; RBOOT, SMOD, MDA, IRV, PSEL3-PSEL0
BPROT	= 0x35		; E-series: EEPROM and CONFIG block protection
			; (reserved on the A series, where a write is harmless)

TDRE	= 0x80		; SCSR: transmit data register empty
TC	= 0x40		; SCSR: transmit complete (shift register idle)
RDRF	= 0x20		; SCSR: receive data register full

MDA	= 0x20		; HPRIO: mode select A; with SMOD set, special test
			; mode, which opens the expanded bus

; 9600 baud at E = 2 MHz (8 MHz crystal): SCP1-SCP0 = 11 (divide by 13),
; SCR2-SCR0 = 000, so E / (16 x 13) = 9615 baud, 0.16 % fast.
BAUD9600 = 0x30

start:	lds	#0x00FF		; top of the 256-byte RAM
	ldx	#REGS		; X addresses the registers from here on
	; The ROM's echo of the last loaded byte may still be shifting out:
	; changing BAUD now would garble it, so wait for TC.
tcwait:	brclr	SCSR,x,#TC,tcwait
	ldaa	#BAUD9600
	staa	BAUD,x
	.if	EXPANDED
	bset	HPRIO,x,#MDA	; external memory on the bus
	.else
	; An E-series part comes out of reset with every EEPROM block and
	; CONFIG protected (BPROT = 0x1F); in special modes it may be cleared
	; at any time. CONFIG is still never written: bulk erase goes to an
	; array address, which leaves CONFIG as it is.
	clr	BPROT,x
	.endif

; Every byte before the first 's' (the rest of the load at the old rate,
; line ends) is dropped.
sync:	bsr	getc
	cmpa	#'s
	bne	sync
prompt:	ldaa	#'>
	bsr	putc
command: bsr	getc
	cmpa	#'s
	beq	prompt
	cmpa	#'B
	beq	erase
	cmpa	#'P
	beq	frame
	cmpa	#'W
	bne	command

; The record frame: address high and low into Y, a 0x00, the count.
frame:	bsr	getc		; address high
	psha
	bsr	getc		; address low
	tab
	pula			; D = address
	xgdy
	bsr	getc		; the 0x00
	bsr	getc
	staa	*count
data:	tst	*count
	beq	prompt		; the record is done: '>'
	bsr	getc
	jsr	program		; A = byte, Y = address; back: A = read-back
	bsr	putc
	iny
	dec	*count
	bra	data

erase:	bsr	getc		; 0x00, 0x00, 0x00, 0xF5
	bsr	getc
	bsr	getc
	bsr	getc
	jsr	bulk_erase
	bra	prompt

; Reading SCSR (with RDRF set) and then SCDR clears RDRF, and OR or FE
; with it, so a garbled or overrun byte cannot stall the loop.
getc:	brclr	SCSR,x,#RDRF,getc
	ldaa	SCDR,x
	rts

putc:	brclr	SCSR,x,#TDRE,putc
	staa	SCDR,x
	rts
