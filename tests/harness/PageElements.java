// Reads each page named on the command line with the Nu HTML parser (Debian package
// libhtml5parser-java), as a browser reads it, and prints every element it makes, in document
// order: "file<TAB>name<TAB>attribute=value<TAB>...", names in lower case, values as the browser
// holds them (references read). The pages are read as UTF-8, as the program writes them.

import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.PrintStream;

import nu.validator.htmlparser.common.Heuristics;
import nu.validator.htmlparser.common.XmlViolationPolicy;
import nu.validator.htmlparser.sax.HtmlParser;

import org.xml.sax.Attributes;
import org.xml.sax.InputSource;
import org.xml.sax.helpers.DefaultHandler;

public class PageElements {
    public static void main(String[] args) throws Exception
    {
        PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), true, "UTF-8");
        for (String file : args) {
            HtmlParser parser = new HtmlParser(XmlViolationPolicy.ALLOW);
            parser.setHeuristics(Heuristics.NONE);
            parser.setContentHandler(new DefaultHandler() {
                public void startElement(String uri, String local, String qName, Attributes atts)
                {
                    StringBuilder line = new StringBuilder(file).append('\t').append(local);
                    for (int i = 0; i < atts.getLength(); ++i)
                        line.append('\t').append(atts.getLocalName(i)).append('=')
                            .append(atts.getValue(i).replaceAll("[\t\r\n]", " "));
                    out.println(line);
                }
            });
            try (InputStream in = new FileInputStream(file)) {
                InputSource source = new InputSource(in);
                source.setEncoding("UTF-8");
                source.setSystemId(file);
                parser.parse(source);
            }
        }
        out.println("read\t" + args.length);
    }
}
