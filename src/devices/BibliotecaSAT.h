#pragma once
// The SAT device maker's library, loaded from its path and released when the object goes. Its
// functions are found by their names in the SAT rules and called with 32-bit integers and
// Windows-1252 texts; each answers a Windows-1252 text, copied at once and never freed.
#include <QString>

class TBibliotecaSAT {
public:
    TBibliotecaSAT() = default;
    ~TBibliotecaSAT();
    TBibliotecaSAT(const TBibliotecaSAT&) = delete;
    TBibliotecaSAT& operator=(const TBibliotecaSAT&) = delete;

    // Loads the library; false with the reason in Erro(). A file or folder that any user may
    // write is refused: whatever code is put there would run inside the program.
    bool Carrega(const QString& sCaminho);
    bool Carregada() const { return m_h != nullptr; }
    void Libera();
    QString Erro() const { return m_erro; }
    // Whether the library exports that function.
    bool Tem(const char* sFuncao) const;

    // The calls by their argument lists; the function must be there (Tem). What the library
    // throws passes through.
    QString Chama(const char* sFuncao, int iSessao);
    QString Chama(const char* sFuncao, int iSessao, const QString& a);
    QString Chama(const char* sFuncao, int iSessao, const QString& a, const QString& b);
    QString Chama(const char* sFuncao, int iSessao, const QString& a, const QString& b, const QString& c);
    QString ChamaNumeroSessao(int iSessao, const QString& sCodAtiv, int iSessaoConsultada);
    QString ChamaAtivar(int iSessao, int iSubComando, const QString& sCodAtiv, const QString& sCnpj, int iUF);

    // Why a path may not be loaded: empty when it may.
    static QString Insegura(const QString& sCaminho);

private:
    void* simbolo(const char* sFuncao) const;
    void* m_h = nullptr;
    QString m_erro;
};
