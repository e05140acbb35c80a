// Reads each page named on the command line with the Nu HTML parser (Debian package
// libhtml5parser-java), as a browser reads it, and prints the text a reader sees on the page:
// "file<TAB>text", the text's runs of blanks one blank, a blank where a block or a line break
// parts two words. Nothing of the head, of scripts or of styles is shown, nor what an element
// holds that a browser shows only when asked. The pages are read as UTF-8, as the program writes
// them. The elements of running text (no blank around them) and those that hide their content
// are given as system properties, comma-separated: "inline" and "hidden", a hidden element
// written "name/open" when it shows its content with an "open" attribute.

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
    static Set<String> names(String property)
    {
        return new HashSet<>(Arrays.asList(System.getProperty(property, "").split(",")));
    }

    public static void main(String[] args) throws Exception
    {
        final Set<String> inline = names("inline");
        final Set<String> hides = names("hidden");
        hides.addAll(Arrays.asList("head", "script", "style"));
        PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, "UTF-8");
        for (String file : args) {
            StringBuilder text = new StringBuilder();
            HtmlParser parser = new HtmlParser(XmlViolationPolicy.ALLOW);
            parser.setHeuristics(Heuristics.NONE);
            parser.setContentHandler(new DefaultHandler() {
                int hidden = 0;
                Deque<Boolean> hiding = new ArrayDeque<>();
                public void startElement(String uri, String local, String qName, Attributes atts)
                {
                    boolean h = hides.contains(local) || (hides.contains(local + "/open") && atts.getIndex("open") < 0);
                    hiding.push(h);
                    if (h)
                        ++hidden;
                    if (!inline.contains(local))
                        text.append(' ');
                }
                public void endElement(String uri, String local, String qName)
                {
                    if (hiding.pop())
                        --hidden;
                    if (!inline.contains(local))
                        text.append(' ');
                }
                public void characters(char[] ch, int start, int length)
                {
                    if (hidden == 0)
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
