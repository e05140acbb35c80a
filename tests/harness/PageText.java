// Reads each page named on the command line with the Nu HTML parser (Debian package
// libhtml5parser-java), as a browser reads it, and prints the text a reader sees on the page:
// "file<TAB>text", the text's runs of blanks one blank, a blank where a block or a line break
// parts two words. The pages are read as UTF-8, as the program writes them. What is shown is
// judged as HTML's rendering rules have it, by the sets below, which are this reader's own.

import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.util.ArrayDeque;
import java.util.Arrays;
import java.util.Deque;
import java.util.HashSet;
import java.util.Set;

import nu.validator.htmlparser.common.Heuristics;
import nu.validator.htmlparser.common.XmlViolationPolicy;
import nu.validator.htmlparser.sax.HtmlParser;

import org.xml.sax.Attributes;
import org.xml.sax.InputSource;
import org.xml.sax.helpers.DefaultHandler;

public class PageText {
    static Set<String> names(String... names)
    {
        return new HashSet<>(Arrays.asList(names));
    }

    // Elements a browser does not render, their content with them (display: none in HTML's
    // rendering rules, noscript as a browser with scripts reads it), and those that show a widget,
    // a picture or a frame in place of what they hold (replaced elements, meters, canvases).
    static final Set<String> HIDDEN = names("area", "base", "basefont", "datalist", "head", "link", "meta",
        "noembed", "noframes", "noscript", "param", "rp", "script", "style", "template", "title", "audio", "canvas",
        "embed", "iframe", "img", "object", "video", "meter", "progress", "frame", "frameset");
    // Elements that show what they hold only when an "open" attribute opens them; a closed details
    // element shows its first summary all the same.
    static final Set<String> OPENED = names("details", "dialog");
    // Elements that stand in running text and part no words (phrasing content rendered inline),
    // and those that are not rendered at all, which part nothing either.
    static final Set<String> INLINE = names("a", "abbr", "acronym", "b", "bdi", "bdo", "big", "blink", "cite",
        "code", "data", "del", "dfn", "em", "font", "i", "ins", "kbd", "label", "map", "mark", "nobr", "output", "picture",
        "q", "ruby", "rb", "rt", "rtc", "s", "samp", "slot", "small", "span", "strike", "strong", "sub", "sup", "time",
        "tt", "u", "var", "wbr", "button", "textarea", "audio", "canvas", "iframe", "object", "video", "meter",
        "progress", "select", "datalist", "noembed", "noframes", "noscript", "rp", "template", "area", "param");

    // What the reader sees of one element and, for a closed details element, of its summary.
    static final class Shown {
        final boolean shown;
        final boolean closedDetails; // one whose first summary is shown
        final boolean parts;         // a box of its own: it parts the words before and after it
        boolean summarySeen = false;
        Shown(boolean shown, boolean closedDetails, boolean parts)
        {
            this.shown = shown;
            this.closedDetails = closedDetails;
            this.parts = parts;
        }
    }

    public static void main(String[] args) throws Exception
    {
        PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, "UTF-8");
        for (String file : args) {
            StringBuilder text = new StringBuilder();
            HtmlParser parser = new HtmlParser(XmlViolationPolicy.ALLOW);
            parser.setHeuristics(Heuristics.NONE);
            parser.setContentHandler(new DefaultHandler() {
                Deque<Shown> open = new ArrayDeque<>();
                boolean shown() { return open.isEmpty() || open.peek().shown; }
                public void startElement(String uri, String local, String qName, Attributes atts)
                {
                    final boolean around = shown();
                    boolean s = around && !HIDDEN.contains(local);
                    boolean closed = false;
                    if (OPENED.contains(local) && atts.getIndex("open") < 0) {
                        closed = s;
                        s = false;
                    }
                    if (local.equals("summary") && !open.isEmpty() && open.peek().closedDetails &&
                        !open.peek().summarySeen) {
                        open.peek().summarySeen = true;
                        s = true;
                    }
                    final boolean parts = around && !INLINE.contains(local) && !HIDDEN.contains(local);
                    open.push(new Shown(s, closed, parts));
                    if (parts)
                        text.append(' ');
                }
                public void endElement(String uri, String local, String qName)
                {
                    if (open.pop().parts)
                        text.append(' ');
                }
                public void characters(char[] ch, int start, int length)
                {
                    if (shown())
                        text.append(ch, start, length);
                }
            });
            try (InputStream in = new FileInputStream(file)) {
                InputSource source = new InputSource(in);
                source.setEncoding("UTF-8");
                source.setSystemId(file);
                parser.parse(source);
            }
            out.println(file + "\t" + text.toString().replaceAll("\\s+", " ").trim());
        }
        out.println("read\t" + args.length);
    }
}
