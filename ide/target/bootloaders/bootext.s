; bootext: the bootloader for the board's external memory, reached over
; the expanded bus: RAM at 0x0000-0x7FFF and a parallel EEPROM (28C256
; type) at 0x8000-0xFFFF, where the chip's own RAM, registers, EEPROM and
; bootstrap ROM do not hide it. The bootstrap ROM loads it into RAM at
; 0x0000; the command loop is in bootcommon.s, which switches HPRIO's MDA
; on (special bootstrap becomes special test mode: expanded).

EXPANDED = 1

	.area	boot (abs)
	.org	0x0000
	.include "bootcommon.s"

; Y = address, A = byte. Back: A = the byte the memory gives back.
; RAM takes the byte at once. The EEPROM starts its internal write cycle
; (tWC, 10 ms at most by the data sheets of the type); until it ends, a
; read returns bit 7 inverted (data polling), so poll until the byte reads
; back, for at most about 20 ms.
program: staa	0,y
	pshx
	ldx	#2860		; 14 cycles a poll: 40 000 cycles = 20 ms at E = 2 MHz
poll:	cmpa	0,y
	beq	polled
	dex
	bne	poll
polled:	pulx
	ldaa	0,y		; what the memory holds: the host compares it
	rts

; A parallel EEPROM is written byte by byte; there is nothing to bulk
; erase, so the request is only answered.
bulk_erase:
	rts

count:	.byte	0		; data bytes left in the record
work:	.byte	0
