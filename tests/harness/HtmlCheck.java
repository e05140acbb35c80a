// Reads each page named on the command line with the Nu HTML parser (Debian package
// libhtml5parser-java) and prints every parse error as "file<TAB>line<TAB>kind<TAB>message".
// The kind is "error" or "fatal"; a fatal error ends the page's check where it stands.
// Pages are read as UTF-8, as the program writes them, unless they declare otherwise before
// their body; a page whose declaration comes too late is reported by the parser itself.

import java.io.FileInputStream;
import java.io.InputStream;

import nu.validator.htmlparser.common.Heuristics;
import nu.validator.htmlparser.common.XmlViolationPolicy;
import nu.validator.htmlparser.sax.HtmlParser;

import org.xml.sax.ErrorHandler;
import org.xml.sax.InputSource;
import org.xml.sax.SAXParseException;
import org.xml.sax.helpers.DefaultHandler;

public class HtmlCheck {
    static void print(String file, String kind, SAXParseException e)
    {
        String message = String.valueOf(e.getMessage()).replace('\t', ' ').replace('\n', ' ');
        System.out.println(file + "\t" + e.getLineNumber() + "\t" + kind + "\t" + message);
    }

    public static void main(String[] args) throws Exception
    {
        for (String file : args) {
            HtmlParser parser = new HtmlParser(XmlViolationPolicy.ALLOW);
            parser.setHeuristics(Heuristics.NONE);
            parser.setContentHandler(new DefaultHandler());
            parser.setErrorHandler(new ErrorHandler() {
                public void warning(SAXParseException e) { }
                public void error(SAXParseException e) { print(file, "error", e); }
                public void fatalError(SAXParseException e) { print(file, "fatal", e); }
            });
            try (InputStream in = new FileInputStream(file)) {
                InputSource source = new InputSource(in);
                source.setSystemId(file);
                parser.parse(source);
            } catch (SAXParseException e) {
                // Already reported through the handler.
            }
        }
        System.out.println("checked\t" + args.length);
    }
}
