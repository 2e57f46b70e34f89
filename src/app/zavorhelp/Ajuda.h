#pragma once
// The support utility's logic, apart from its window: the editions found beside it, the four
// checks of a workstation (date format, screen, database service, engine version), their repairs
// and the repairs of an edition's installation folder. It shares nothing with the main program
// but the files of the editions' folders, the database file and the database service, and links
// only Qt and the Firebird client layer.
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace ZavorHelp {

// One edition of the main program: its text in the list, its folder under the editions' root
// (found whatever its case), its executable and the name the executable restore's message shows.
struct TEdicao {
    const char* sTexto;
    const char* sExecutavel;
    const char* sNaMensagem;
};
// The eight editions in list order.
const QList<TEdicao>& Edicoes();

// A folder where the database engine may be installed, and whether it is the version the main
// program needs. The last one that exists is the one installed.
struct TPastaMotor {
    QString sPasta; // below the system's root
    bool bAceita;
};
QList<TPastaMotor> PastasMotor();

// The two workstation rules: the short date format is one the program reads its dates by, day,
// month and year separated by "/" (the day and month of one or two digits, the year of two or
// four; "DD/MM/AAAA" the Portuguese writing of it); the screen is at least 1024 x 768.
bool DataCorreta(const QString& sFormato);
bool TelaCorreta(const QSize& tela);
// The values the rules read: the process's short date format (QLocale) and the primary screen's
// size in pixels (QScreen); an empty size when there is no screen.
QString FormatoDataSistema();
QSize TamanhoTelaPrimaria();

// The utility's notices and questions ("Aviso", "Pergunta" ...), answered by message boxes in the
// program and by a script in tests.
class IRespostas {
public:
    virtual ~IRespostas() = default;
    virtual void Aviso(const QString& sTexto, const QString& sTitulo) = 0;
    virtual bool Pergunta(const QString& sTexto, const QString& sTitulo) = 0;
};

// What the utility reads of the machine; each a setting in the program (ZavorHelp.ini beside
// it, the environment) and a fixture in tests.
struct TAmbiente {
    QString sRaiz;               // the folder holding the editions' folders
    QString sRaizSistema = QStringLiteral("/"); // where the engine folders are looked for
    QString sSystemctl = QStringLiteral("systemctl");
    QString sServico = QStringLiteral("firebird3.0");
    int iEsperaComandoMs = 15000; // no outside command is waited for longer
    // The database server the restore and the attachments check go through ("localhost",
    // "127.0.0.1/3051").
    QString sServidor = QStringLiteral("localhost");
    std::function<QString()> formatoData = FormatoDataSistema;
    std::function<QSize()> tamanhoTela = TamanhoTelaPrimaria;
    // Tries to set the system's short date format; false where it cannot be set from here.
    std::function<bool(const QString& sFormato)> alteraFormatoData = [](const QString&) { return false; };
    // The database administrator's password, asked when needed; empty when refused.
    std::function<QString()> senhaBD;
    // Starts a program on its own, not waited for; false when it could not start.
    std::function<bool(const QString& sPrograma, const QStringList& args)> solta;

    // The program's: the root from ZAVOR_HELP_RAIZ or the parent of the folder the utility is
    // installed in (it lies beside the main program), the rest from ZavorHelp.ini.
    static TAmbiente DoPrograma();
};

// The maker's texts: support telephones, company line of the status bar, manual pages.
struct TFabricante {
    QString sTelefones = QStringLiteral("(11) 4000-0000");
    QString sEmpresa = QStringLiteral("ZAVOR Informática - Suporte: (11) 4000-0000");
    QString sManualPassoAPasso = QStringLiteral("https://www.zavor.com.br/manual");
    QString sGuiaReferencias = QStringLiteral("https://www.zavor.com.br/guia");
    static TFabricante DoPrograma();
};

class TAjuda {
public:
    TAjuda(TAmbiente ambiente, IRespostas& respostas, TFabricante fabricante = {});

    // What the window shows of a check.
    struct TEstado {
        bool bData = false, bMonitor = false, bFirebird = false, bVersao = false;
        bool bFirebirdVisivel = false; // the marker exists: the service and version lines show
        bool Problemas() const { return bData || bMonitor || bFirebird || bVersao; }
    };

    // Start: the first argument kept, the editions found listed (table order); the last is then
    // chosen and checked.
    QStringList Inicia(const QStringList& argumentos);
    // An edition chosen by its text, then the check. Empty: none.
    TEstado Escolhe(const QString& sTexto);
    // The check. Ends the program (Encerrar) with "STOPONOK" when nothing is wrong.
    TEstado Verifica();
    // "Corrigir problemas encontrados": the flagged problems in order, then the check again.
    void Corrige();

    // The installation folder's repairs.
    void UsaFirebirdEmbutido();
    void CriaMarcador(bool bFirebird21);
    void ApagaZvnetwork();
    void DesfazRestauracao();
    void RestauraExecutavel();
    bool AbrePasta();

    // State.
    bool bBotao = false; // the check was asked for by the user
    bool Existe() const { return m_bExist; }
    const TEstado& Estado() const { return m_estado; }
    QString Escolhida() const;           // the chosen edition's text, empty when none
    QString PastaEscolhida() const;      // its folder, empty when none
    QString Dir() const { return m_sDir; }
    QString RodaFirebird() const { return m_sRodaFirebird; }
    bool Encerrar() const { return m_bEncerrar; }
    const TAmbiente& Ambiente() const { return m_amb; }
    const TFabricante& Fabricante() const { return m_fab; }
    IRespostas& Respostas() { return m_resp; }

    // Hooks of the window: the status label, the two guidance windows (modal), the end of the
    // program, the pending window messages.
    std::function<void(const QString&)> fazendo;
    std::function<void()> abreJanelaData;
    std::function<void()> abreJanelaResolucao;
    std::function<void()> encerra;
    std::function<void()> processaEventos;

    // The folder of an edition by its text under the root, found whatever its case; empty when
    // it does not exist.
    QString PastaDe(const QString& sTexto) const;
    // A file in a folder, the one of that name in any case when it exists, else the name as given.
    static QString ArquivoEm(const QString& sPasta, const QString& sNome);
    // Whether the database service runs (systemctl is-active, timed out).
    bool ServicoRodando() const;
    // The attachments of the database other than the asker's own (MON$ATTACHMENTS); throws
    // std::runtime_error when the database does not open.
    int ConexoesAbertas(const QString& sBanco, const QString& sSenha) const;

private:
    void mostraFazendo(const QString& t);
    void processa();
    int indiceEscolhido() const;

    TAmbiente m_amb;
    IRespostas& m_resp;
    TFabricante m_fab;
    TEstado m_estado;
    bool m_bExist = false;
    QList<bool> m_edicoes;
    QString m_sFechaOK, m_sRodaFirebird, m_sDir;
    bool m_bEncerrar = false;
};

} // namespace ZavorHelp
