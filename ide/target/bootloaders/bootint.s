; bootint: the bootloader for the 68HC11's internal EEPROM (0xB600-0xB7FF).
; The bootstrap ROM loads it into RAM at 0x0000; the command loop is in
; bootcommon.s. Each 'P' byte is erased (when some bit must go from 0 to
; 1) and programmed through PPROG, each step with the programming time
; tPROG = 10 ms (E = 2 MHz; below 1 MHz the manual wants the RC
; oscillator, CSEL in OPTION, which this board does not need).

EXPANDED = 0		; single-chip: nothing on the external bus

	.area	boot (abs)
	.org	0x0000
	.include "bootcommon.s"

; PPROG bits
BYTE	= 0x10		; erase one byte
ROW	= 0x08		; erase one row of 16 bytes
ERASE	= 0x04		; erase, not program
EELAT	= 0x02		; EEPROM latch: the next write to the array latches
			; its address and data; reads give no valid data
EPGM	= 0x01		; programming voltage on (only with EELAT set before)

; Y = address, A = byte. Back: A = the byte read from the EEPROM.
program: ldab	0,y
	comb
	stab	*work		; the bits that are 0 now
	bita	*work
	beq	write		; programming alone can only clear bits
	ldab	#BYTE+ERASE+EELAT
	bsr	pulse
write:	ldab	#EELAT
	bsr	pulse
	ldaa	0,y		; EELAT is clear again: a valid read
	rts

; B = the PPROG setting without EPGM. Latches A at (Y), then holds EPGM
; for tPROG and switches both off.
pulse:	stab	PPROG,x		; EELAT first: EPGM may not come with it
	staa	0,y		; latch address and data
	incb			; + EPGM
	stab	PPROG,x
	bsr	wait10ms
	clr	PPROG,x		; EPGM and EELAT off together
	rts

bulk_erase:
	ldab	#ERASE+EELAT	; BYTE and ROW clear: the whole array
	stab	PPROG,x
	stab	0xB600		; any array address (CONFIG stays)
	incb
	stab	PPROG,x
	bsr	wait10ms
	clr	PPROG,x
	rts

; 10.2 ms at E = 2 MHz: 3400 turns of DEX (3 cycles) and BNE (3 cycles).
wait10ms: pshx
	ldx	#3400
delay:	dex
	bne	delay
	pulx
	rts

count:	.byte	0		; data bytes left in the record
work:	.byte	0
