#pragma once
// Test support: the SAT device library simulator (libquellox-satsim.so) with a state folder of
// its own for one test (QUELLOX_SATSIM_DIR while the object lives), its scenario lines and what
// it keeps, the test PKI's company certificate its signing key; and the SAT manager Pulvane
// played on its two folders, one step per second of the communication's clock, answering
// through the simulator.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TSimuladorSat {
public:
    TSimuladorSat();
    ~TSimuladorSat();
    TSimuladorSat(const TSimuladorSat&) = delete;
    TSimuladorSat& operator=(const TSimuladorSat&) = delete;

    static QString Biblioteca();           // the full library
    static QString BibliotecaSemVenda();   // the build without "EnviarDadosVenda"
    static QString CodigoAtivacao() { return QStringLiteral("12345678"); }
    QString Pasta() const { return m_dir.path(); }
    // Lines "<function>=<behaviour>", each used once.
    void Cenario(const QStringList& linhas) const;
    // What the simulator keeps ("ultimoNumero", "ultimaChave", "sessoes/<n>" ...).
    QString Estado(const QString& chave) const;
    int Chamadas(const QString& sFuncao) const; // calls of a function so far, from its log
    // The device's signing key (the fixtures' company certificate) written into a device folder.
    static void Chave(const QString& sPasta);
    QString Certificado() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_antigo;
};

// The manager: Segundo() is one second of its life. It takes a request when bToma, and answers
// it when bResponde, through the simulator's library as the SAT beside it would.
class TGerenteSat {
public:
    TGerenteSat();
    QString Pasta() const { return m_dir.path(); }
    bool bToma = true;
    bool bResponde = true;
    int iAtrasoResposta = 0; // seconds between taking a request and answering it
    void Segundo();
    int Segundos() const { return m_segundos; }
    QStringList ultimoPedido; // the lines of the last request taken

private:
    QTemporaryDir m_dir;
    int m_segundos = 0;
    int m_tomadoEm = -1;
    QString m_resposta, m_arquivoResposta;
};
