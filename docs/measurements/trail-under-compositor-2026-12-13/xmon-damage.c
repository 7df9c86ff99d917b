/* Prints, with times, the configure, map, shape and damage (picture) events of the X windows of a given size. */
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>
static double now(void){struct timeval t;gettimeofday(&t,0);return t.tv_sec%1000*1000.0+t.tv_usec/1000.0;}
int main(int argc,char**argv){
  int W=atoi(argv[1]),H=atoi(argv[2]);
  Display*d=XOpenDisplay(0); if(!d) return 1;
  int sev,serr; XShapeQueryExtension(d,&sev,&serr); int dev,derr; XDamageQueryExtension(d,&dev,&derr);
  Window root=DefaultRootWindow(d);
  XSelectInput(d,root,SubstructureNotifyMask);
  setvbuf(stdout,0,_IOLBF,0);
  for(;;){XEvent e;XNextEvent(d,&e);
    if(e.type==CreateNotify){XCreateWindowEvent*c=&e.xcreatewindow;
      if(c->width==W&&c->height==H){XShapeSelectInput(d,c->window,ShapeNotifyMask);XDamageCreate(d,c->window,XDamageReportRawRectangles);printf("%.1f CREATE 0x%lx\n",now(),c->window);}}
    else if(e.type==ConfigureNotify){XConfigureEvent*c=&e.xconfigure; printf("%.1f CONF 0x%lx %d %d %dx%d above 0x%lx\n",now(),c->window,c->x,c->y,c->width,c->height,c->above);}
    else if(e.type==MapNotify){printf("%.1f MAP 0x%lx\n",now(),e.xmap.window);}
    else if(e.type==UnmapNotify){printf("%.1f UNMAP 0x%lx\n",now(),e.xunmap.window);}
    else if(e.type==dev+XDamageNotify){XDamageNotifyEvent*de=(XDamageNotifyEvent*)&e; printf("%.1f DAMAGE 0x%lx %d,%d %dx%d\n",now(),de->drawable,de->area.x,de->area.y,de->area.width,de->area.height);}
    else if(e.type==sev+ShapeNotify){XShapeEvent*s=(XShapeEvent*)&e; printf("%.1f SHAPE 0x%lx kind %d %d,%d %dx%d shaped %d\n",now(),s->window,s->kind,s->x,s->y,s->width,s->height,s->shaped);}
  }
}
