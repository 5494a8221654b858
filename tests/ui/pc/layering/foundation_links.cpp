// Linked with the whole foundation library and nothing of the program; running it is all.
int main()
{
    return 0;
}
