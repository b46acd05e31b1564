.RESPONSE:
	kvo11
CFLAGS = -c -I/usr/local/kvo11/include -e -g -l 
LFLAGS =  -dheap_size:0x0 -btext:0x200 -L/usr/local/kvo11/lib -m -dinit_sp:0x10000 -g 
.SUFFIXES:	.c .o .s .s19
FILES = \
  main.o start.o
demo: $(FILES)
     kvo11 -o demo $(LFLAGS) @demo.lnk
main.o: main.c demo.h
main.o:    main.c
  kvo11 $(CFLAGS) main.c
start.o:    start.s
  kvo11 -c start.s
