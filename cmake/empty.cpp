// The shared library is made of the layers' archives alone.
