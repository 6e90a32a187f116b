package kv2test;

// Java side of the JNI helper tests: a few static and instance methods.
public class JniProbe {
    private final String name;

    public JniProbe(String name) {
        this.name = name;
    }

    public String greet(String other) {
        return name + " greets " + other;
    }

    public static String echo(String text) {
        return "[" + text + "]";
    }

    // UTF-16 length and code point count, to check what Java actually received.
    public static String measure(String text) {
        return text.length() + ":" + text.codePointCount(0, text.length());
    }

    public static String fromCodePoints(int first, int second) {
        return new String(Character.toChars(first)) + new String(Character.toChars(second));
    }

    public static void fail() {
        throw new IllegalStateException("probe failure");
    }
}
