#pragma once
// What every NFS-e control list does alike, without widgets (the families' windows add their
// buttons): the opening checks (the company's CNPJ and registration, EmitenteNFSe; the family's
// settings, whose window opens when the table is empty), the list by period and taker name or by
// an order number, the situation texts, the support password in front of an administrative
// status change ("MODO ADM" in the fiscal log), and the e-mail with the note's link.
#include "core/SituacaoRps.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;
class TDMPrincipal;

// A column of a family's list: the field, its title and width in characters (0: the frame's),
// and the decimals of an amount (-1: shown as it is); a field shown as a check box is ticked
// when it holds sMarcada ("N" of CM_HOMOLOGACAO: production).
struct TColunaCtrNFSe {
    const char* sCampo;
    const char* sTitulo;
    int iLargura = 0;
    int iDecimais = -1; // 2: an amount, shown as money
    const char* sMarcada = nullptr;
};

// The states of a list's "Modo administrativo" > "Alterar situação", a bit each.
constexpr unsigned BitSituacaoRps(TSituacaoRps situacao) { return 1u << static_cast<unsigned>(situacao); }
inline constexpr unsigned kTodasSituacoesRps = BitSituacaoRps(TSituacaoRps::Preparado) | BitSituacaoRps(TSituacaoRps::Enviado)
                                               | BitSituacaoRps(TSituacaoRps::Emitido) | BitSituacaoRps(TSituacaoRps::Cancelado);

// A family's list: its RPS table and key, the taker's name column, the order of the period list,
// its settings table and window and the text of the status change in the log; the column that
// holds the RPS state, the grid's columns (null: the frame's), the right the status change
// asks besides the support password (0: none), and the codes its table stores for each state.
struct TListaNFSe {
    const char* sTabela;
    const char* sChave;
    const char* sColunaNome;
    const char* sOrdem;
    const char* sTabelaCfg;
    const char* sJanelaCfg;
    const char* sLogStatus; // "ALTEROU STATUS NFSE ZV PARA:"
    const char* sColunaSitu = "CM_SITU_RPS";
    const TColunaCtrNFSe* pColunas = nullptr;
    int iColunas = 0;
    int iTelaStatus = 0;
    // The columns the list reads (null: all of them). The stored note's XML is read by the row's
    // key when an action needs it: a list of thousands of rows fetches no documents.
    const char* sColunas = nullptr;
    TCodigosRps codigos = CodigosRps::kDuasLetras;
    // Where the rows come from when the list reads more than its table (a join, its RPS table
    // aliased): then sPrefixo ("A.") goes before the day and order columns of the filters.
    const char* sFonte = nullptr;
    const char* sPrefixo = "";
    // The states the administrative menu offers (none: the list has no such menu).
    unsigned iSituacoesAdm = kTodasSituacoesRps;
    // A row without a day is in every period's list.
    bool bSemDiaEmTodos = false;
    // The rows keep the emission's day and hour (CM_HOR_EMI) on the station's clock: the list
    // shows the day on the shop's fiscal clock, as the RPS window and the note's print do, and
    // its period is of those days.
    bool bDiaDaLoja = false;
};

// The list's rows as they were read: the columns' names (upper case, "Situacao" last, the state's
// text) and each row's values in that order, texts trimmed. Copies share the rows.
struct TLinhasCtrNFSe {
    QStringList campos;
    QList<QList<QVariant>> valores;

    qsizetype size() const { return valores.size(); }
    bool isEmpty() const { return valores.isEmpty(); }
    // The column of a name, -1 when the list has none.
    int Coluna(const QString& sCampo) const { return int(campos.indexOf(sCampo)); }
    // A value by row and column (null outside them).
    QVariant Valor(qsizetype r, int c) const
    {
        return r < 0 || r >= valores.size() || c < 0 || c >= valores.at(r).size() ? QVariant() : valores.at(r).at(c);
    }
    QVariant Valor(qsizetype r, const QString& sCampo) const { return Valor(r, Coluna(sCampo)); }
    // A row by column name.
    QVariantMap Mapa(qsizetype r) const;
};

class TCtrNFSe {
public:
    TCtrNFSe(TDMPrincipal& principal, const TListaNFSe& lista, QWidget* pai = nullptr);

    // Input boxes (caption, prompt, text): the CNPJ, the registration, an e-mail address.
    EmitenteNFSe::PedeTexto PedeTexto;
    // The settings window of the family, modal: its result (-1 when it is not in the program).
    std::function<int()> AbreConfiguracao;

    // The opening, after the list's first filter: true when the provider module may be loaded.
    bool Abertura();

    // "PREPARADO", "ENVIADO", "EMITIDO", "CANCELADO"; empty for any other code (two letters).
    static QString Situacao(const QString& sSitu);

    // The list again: by the order number when one is typed (then period and name are left out),
    // else the period (both days in) and the taker's name (typed in any case, searched in upper
    // case). False, after its notice, when the number is no number or names no order: the rows
    // stay as they were.
    bool Filtra(const QDate& dIni, const QDate& dFim, const QString& sNumOS, const QString& sNome);
    const TLinhasCtrNFSe& Linhas() const { return m_linhas; }
    // The order of a row, as the inner grid shows it (ORIGEM, NUMERO, CLIENTE, VEICULO, PLACA,
    // ENTRADA, SAIDA).
    QVariantMap Detalhes(int iCodOs) const;

    // The support password; true when accepted.
    bool PedeSenha();
    // The right of the administrative changes (status, protocol), then the support password.
    static constexpr int kTelaModoAdm = 2216;
    bool PedeModoAdm();
    // "Modo administrativo" > "Alterar situação": behind the support password (and the family's
    // right); the row's state set and committed, "Status alterado.", the log. iCodRps -1: no row
    // selected. True when done.
    bool AlteraStatusNFE(int iCodRps, const QString& sSitu);
    // The same by the state, written as the family's code.
    bool AlteraStatusNFE(int iCodRps, TSituacaoRps situacao);

    // The address of "Para e-mail cadastro da empresa" (bEmpresa) or the one typed; empty after
    // its notice when none or a wrong one was typed.
    QString EnderecoEmail(bool bEmpresa);
    // The note's link by e-mail: only for an issued note ("EM"). True when the server took it.
    bool EnviaLinkEmail(int iCodRps, const QString& sPara);

    const TListaNFSe& Lista() const { return m_lista; }
    // A row of the list by its key (empty when it is not there).
    QVariantMap Linha(int iCodRps) const;

private:
    void diasDaLoja(TLinhasCtrNFSe& linhas) const;
    static void foraDoPeriodo(TLinhasCtrNFSe& linhas, const QDate& dIni, const QDate& dFim);
    TDMPrincipal& m_p;
    const TListaNFSe& m_lista;
    QWidget* m_pai;
    TLinhasCtrNFSe m_linhas;
};
