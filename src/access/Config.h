#pragma once
// The general settings row (TAB_CON_FIG) as the settings window edits it: reading it into a copy,
// saving the copy with the checks and questions that go with it, and the two database objects
// whose text follows two of the settings, the procedure NUMEROS_OS_VENDA (order and sale numbers
// of an invoice, with or without the plates) and the view COMISSAO (what commissions count).
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class TDMPrincipal;

// How the shop uses its cash desk, as the window offers it (CM_ENV_CAIXA "AUTOMATICO",
// "QUESTIONAR", "SEMCAIXA"; a fresh "SELECIONAR" opens as automatic).
enum class TModoCaixa { Automatico, Manual, SemCaixa };

// A copy of the row, in the window's terms.
struct TConfiguracao {
    int iCodCfg = 0;             // the row's key; 0 when there is no row
    QHash<QString, bool> flags;  // the flag columns of TConfig::ColunasFlag()
    QString sMailFrom;           // "RAZ", "FAN", "MAI"; any other value means none chosen: kept
    bool bFundoServidor = false; // CM_PLA_NO_FUNDO "SERVIDOR", otherwise "LOCAL"
    QString sTitPersonalizado;   // title of the customers' vehicles extra field
    TModoCaixa caixa = TModoCaixa::Automatico;
    bool bSangriaSempre = true;  // CM_CXA_AUTO_SANGRIA "SEMPRE" (each receipt), otherwise "DIA"
    QString sBtnVnd;             // CM_BTN_VND, CM_BTN_ORC_VND, CM_BTN_OS as stored
    QString sBtnOrcVnd;
    QString sBtnOs;
    int iContaSangria = 0;       // CM_BCO_CTA_SANGRIA, shown, not edited here
    bool bReativaInformacoes = false; // the one-time information notes go back on at saving
    // OFICINA, VENDA, PRODUTOS
    int iValidOrc = 1;           // CM_VALID_ORC, days a sales quote is valid; 1 when unreadable
    bool bCmpBusLoja = true;     // CM_CMP_BUS "LOJA" (the shop's code in the parts grids), otherwise "FAB"
    QString sIncCodAut;          // CM_INC_COD_AUT "L", "F", "N"; any other value means none chosen: kept
    QString sCfopEnt;            // CM_CFOP_ENT_PDR, empty or four digits beginning 1, 2 or 3
    QString sCfopEntInsumo;      // CM_CFOP_ENT_INSUMO_PDR, the same
    QString sValorInsumo;        // CM_VALOR_INSUMO "COMPRA", "CUSTO", "MEDIACOMPRA", "MEDIACUSTO"
    bool bMudaCodPcOS = false;   // saved with a new CM_CMP_BUS: the grids' codes are to be rewritten

    bool Flag(const QString& coluna) const { return flags.value(coluna); }
};

class TConfig {
public:
    explicit TConfig(TDMPrincipal& principal) : m_p(principal) {}

    // The flag columns the window edits, page by page.
    static const QStringList& ColunasFlag();
    // The information-note flags that "Reativar janelas de informações" turns back on.
    static const QStringList& ColunasInformacao();

    // Reads the row (after the main module's guard has added its late columns). Keeps the cash
    // mode and the two object flags as read, for saving. Database errors raise.
    TConfiguracao Carrega();
    QString sTipoCaixaAnterior; // CM_ENV_CAIXA when the row was read

    // Where the window goes when saving stops: the page and the control in error.
    struct TParada {
        QString pagina;
        QString controle;
    };
    enum class TFimSalva {
        Salvo,  // written and committed; the main module knows the new cash mode
        Parado, // a check or a rebuild stopped it, with its notice; nothing written
        Falhou  // a database error, shown; nothing written
    };
    // Saves the copy, in the window's order: the question when automatic cash is being left, the
    // custom-field title, the rebuild of an object whose setting changed, then the row in one
    // statement. The copy is changed where a question or a failure says so.
    TFimSalva Salva(TConfiguracao& c, TParada& parada);
    bool PerguntaReativaInformacoes();
    // Why an entry CFOP cannot be kept ("<venda>" or "<insumo>" in the notices), empty when it can.
    static QString RecusaCfop(const QString& sCfop, const QString& sRotulo);
    // The options that need a kind of staff member, the column of that kind and the notice that
    // turns the option off when nobody is of that kind.
    struct TExigeFuncionario {
        QString coluna;
        QString tipoFuncionario;
        QString aviso;
    };
    static const QList<TExigeFuncionario>& ExigenciasFuncionario();
    // CM_NOME_CTA of the bank or cash account; empty while the accounts are not there.
    QString NomeConta(int iCodBco);

    // ---- the two objects ----
    enum class TObjeto {
        Aguardando, // a table it reads is not there yet: nothing done
        Pronto,     // it is the variant asked for (made now or already so)
        Falhou      // the engine refused; the definition in place stays
    };
    // With plates: each order number is followed by "/" and the vehicle's plate.
    TObjeto RecriaNumerosOsVenda(bool bPlaca);
    // With open ones: commissions also count documents still "EM ABERTO".
    TObjeto RecriaComissao(bool bEmAberto);
    static QString SqlNumerosOsVenda(bool bPlaca);
    static QString SqlComissao(bool bEmAberto);
    static const QStringList& TabelasNumerosOsVenda();
    static const QStringList& TabelasComissao();
    // At start, after the scripts: makes the objects follow the saved settings once the tables
    // they read exist. Never raises.
    static void AjustaObjetos(TDMPrincipal& principal);

    // ---- help ----
    static const QList<int>& TopicosManual();
    // The maker's step-by-step page of the topic and the reference guide; empty while the site
    // is not set.
    static QUrl PaginaManual(int iTopico);
    static QUrl GuiaReferencia();

    static const QString kNaoAlterou; // a rebuild the engine refused

private:
    // One of the two objects: the tables it reads, where its text is stored, the marks of its
    // two variants and the statement that makes either.
    struct TDefinicao {
        QStringList tabelas;
        QString sqlFonte;
        QString nome;
        QString marcaCom;
        QString marcaSem;
        QString (*ddl)(bool bCom);
    };
    TObjeto recria(const TDefinicao& d, bool bCom);

    TDMPrincipal& m_p;
    TConfiguracao m_lido; // the row as read, for what saving keeps or puts back
};
