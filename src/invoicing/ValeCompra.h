#pragma once
// Purchase vouchers (TAB_VALE_COMPRA) as the shop issues, finds and chooses them, without
// windows: the issue of a voucher (TNovoValeCompra, for TFrmNovoValeCompra), the finder's search
// (TLocValeCompra, for TFrmLocValeCompra) and the use dialog's lookup and choice (TUtiValCompra,
// for TFrmUtiValCompra). Each keeps the voucher issued or chosen as its choice (Escolha), which
// its window shows as its property escolha.
// The number of a voucher is ValesFatura::NumeroVale. Notices go through the main module's
// messages under "Aviso".
#include "core/Dinheiro.h"
#include "core/StatusDocumento.h"
#include "context/ValeAEmitir.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

class TDMPrincipal;

// One voucher as stored; iCodVale -1 when none was read.
struct TValeCompra {
    int iCodVale = -1;
    QString sNumero;
    QDate emissao, uso;
    TCentavos iValor;
    TCentavos iValorUti;
    TCentavos iValTroco;
    QString sStatus;
    int iCodCli = -1;
    QString sNome, sCnpj;
    QString sTroco, sObs;
    bool Existe() const { return iCodVale > 0; }
    bool Emitido() const { return sStatus == Codigo(TStatusVale::Emitido); }
};
Q_DECLARE_METATYPE(TValeCompra)

namespace ValeCompra {
// The voucher of the key, or of exactly that number; none (Existe() false) when there is none.
// Throw TErroBanco.
TValeCompra Le(TDMPrincipal& principal, int iCodVale);
TValeCompra LePorNumero(TDMPrincipal& principal, const QString& sNumero);
// A typed number as stored: without its leading zeros when it is a 32-bit integer (as typed
// otherwise), trimmed, zeros on the left up to 12 and cut to 12. "4815240307" -> "004815240307".
QString NormalizaNumero(const QString& sDigitado);
} // namespace ValeCompra

// The issue of one voucher ("NOVO VALE COMPRA").
class TNovoValeCompra {
public:
    explicit TNovoValeCompra(TDMPrincipal& principal);

    // Inputs of the opener.
    int iCodCli = -1;          // the voucher's customer; -1: none, the user may pick one
    TCentavos dValor;          // the initial value
    bool bBloqValor = false;   // the value cannot be changed
    bool bDevolucao = false;   // a refund: printed at once on the report, one copy
    bool bNaConclusao = false; // the change of a voucher: issued by the invoice's conclusion

    // The voucher being issued, as the window edits it.
    int iCodCliVale = -1; // CM_COD_CLI of the voucher
    QString sNome, sCnpj, sObs;
    TCentavos dValorVale;
    QDate emissao;

    // On show: the customer's name (first 150 characters) and CPF/CNPJ when iCodCli is above 0,
    // the initial value and the server's date. Throws TErroBanco.
    void Prepara();
    // Whether the name and CPF/CNPJ come from a registered customer (and cannot be edited).
    bool ClienteFixo() const { return iCodCli > 0; }
    // The customer picked in the customer search (a code of 1 or more): his key, name and
    // CPF/CNPJ copied into the voucher. False when there is no such customer. Throws TErroBanco.
    bool DefineCliente(int iCodCliente);

    enum class TResultado { Gerado, Recusado, CorrigirCnpj };
    // "Gerar": the name, the value (above zero), the CPF/CNPJ cleaned and checked (its questions);
    // then the row saved in one unit of work with its key, number and "EMITIDO", the choice
    // (Escolha). With bNaConclusao nothing is saved: the voucher asked for is the choice
    // (Pedido), for the conclusion to issue. CorrigirCnpj: the user chose to correct the CPF/CNPJ.
    // Throws TErroBanco; nothing is saved then.
    TResultado Gera();
    // The voucher saved by Gera.
    int iCodValeGerado = -1;
    QString sNumeroGerado;
    // The voucher Gera saved (its key and number); empty until one is.
    std::optional<TValeCompra> Escolha() const { return m_escolha; }
    // With bNaConclusao: the voucher Gera asked for; empty until one is.
    std::optional<TValeAEmitir> Pedido() const { return m_pedido; }

private:
    TDMPrincipal& m_p;
    std::optional<TValeCompra> m_escolha;
    std::optional<TValeAEmitir> m_pedido;
};

// The finder's search ("LOCALIZAR VALE-COMPRA").
class TLocValeCompra {
public:
    explicit TLocValeCompra(TDMPrincipal& principal);
    enum class TFiltro { Todos, Emitidos, Utilizados, Cancelados };
    // Every voucher of the status (any with Todos) whose name, number or CPF/CNPJ holds the
    // trimmed text (all when it is empty), by number. The text is matched as plain text: its
    // quotes, "%" and "_" are no pattern. Throws TErroBanco.
    QList<TValeCompra> Pesquisa(const QString& sTexto, TFiltro filtro);
    // "Selecionar": the voucher chosen; false after "Nenhum VALE COMPRA na grade para ser
    // selecionado." when there is none.
    bool Seleciona(const TValeCompra* vale);
    // The voucher chosen (any status); empty until one is.
    std::optional<TValeCompra> Escolha() const { return m_escolha; }

private:
    TDMPrincipal& m_p;
    std::optional<TValeCompra> m_escolha;
};

// The use dialog's voucher ("UTILIZAR VALE COMPRA").
class TUtiValCompra {
public:
    explicit TUtiValCompra(TDMPrincipal& principal);
    // The voucher read (none at first).
    TValeCompra Vale;
    // Enter in "Número do Vale:": the typed number normalised and read. True when it is
    // "EMITIDO" (the focus goes to "Utilizar"); otherwise "Informe um número para pesquisar.",
    // "Nenhum VALE COMPRA encontrado com esse número." or "O VALE COMPRA selecionado não poderá
    // ser utilizado.". Throws TErroBanco.
    bool Pesquisa(const QString& sDigitado);
    // The voucher the finder chose, read again by its number. False with the notices above.
    bool DoLocalizador(const TValeCompra& escolhido);
    // "Utilizar": the voucher chosen; false, and none chosen, after "Nenhum VALE COMPRA
    // selecionado." or "Você só pode utilizar VALE COMPRAS com situação: EMITIDO.".
    bool Utilizar();
    // The voucher chosen, "EMITIDO" when it was read; empty until one is.
    std::optional<TValeCompra> Escolha() const { return m_escolha; }

private:
    bool verifica();
    TDMPrincipal& m_p;
    std::optional<TValeCompra> m_escolha;
};
