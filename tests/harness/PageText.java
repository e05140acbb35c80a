// Reads each page named on the command line with the Nu HTML parser (Debian package
// libhtml5parser-java), as a browser reads it, and prints the text a reader sees on the page:
// "file<TAB>text", the text's runs of blanks one blank, a blank where a block or a line break
// parts two words. Nothing of the head, of scripts or of styles is shown. The pages are read as
// UTF-8, as the program writes them.

import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.util.Arrays;
import java.util.HashSet;
import java.util.Set;

import nu.validator.htmlparser.common.Heuristics;
import nu.validator.htmlparser.common.XmlViolationPolicy;
import nu.validator.htmlparser.sax.HtmlParser;

import org.xml.sax.Attributes;
import org.xml.sax.InputSource;
import org.xml.sax.helpers.DefaultHandler;

public class PageText {
    static final Set<String> INLINE = new HashSet<>(Arrays.asList("a", "abbr", "acronym", "b", "bdi", "bdo", "big",
        "cite", "code", "data", "del", "dfn", "em", "font", "i", "ins", "kbd", "mark", "q", "s", "samp", "small",
        "span", "strike", "strong", "sub", "sup", "time", "tt", "u", "var"));
    static final Set<String> HIDDEN = new HashSet<>(Arrays.asList("head", "script", "style", "template"));

    public static void main(String[] args) throws Exception
    {
        PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, "UTF-8");
        for (String file : args) {
            StringBuilder text = new StringBuilder();
            HtmlParser parser = new HtmlParser(XmlViolationPolicy.ALLOW);
            parser.setHeuristics(Heuristics.NONE);
            parser.setContentHandler(new DefaultHandler() {
                int hidden = 0;
                public void startElement(String uri, String local, String qName, Attributes atts)
                {
                    if (HIDDEN.contains(local))
                        ++hidden;
                    if (!INLINE.contains(local))
                        text.append(' ');
                }
                public void endElement(String uri, String local, String qName)
                {
                    if (HIDDEN.contains(local))
                        --hidden;
                    if (!INLINE.contains(local))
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
