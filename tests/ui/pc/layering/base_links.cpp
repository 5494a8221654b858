// Linked with the whole base library and nothing of the foundation or the program; running it
// is all.
int main()
{
    return 0;
}
