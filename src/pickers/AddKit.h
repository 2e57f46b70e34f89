#pragma once
// What the kit picker ("ADICIONAR KIT") does without its window: the kits found by name and by
// the vehicle they apply to, a kit's items and application lines, handing a whole kit or one
// item to the document that opened the picker (IDestinoKit), and the refresh of a kit's stored
// values from the catalogue.
//
// The vehicle filters: the simple one asks for an application line (TAB_APLICACAO_KIT) that
// contains the typed text, taken literally; the specific one asks for one application row
// (TAB_APLICACAO) that meets, on that same row, every attribute chosen (-1 on the row: any
// value; a year range end of 0: open).
#include "core/Dinheiro.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class IDestinoKit;
class TDMPrincipal;

struct TFiltroKit {
    QString sNome;              // contained in the kit's name; blank: any
    bool bAplicSimples = false; // the simple tab is active and its filter on
    QString sAplicSimples;
    bool bAplicEspecifica = false; // the specific tab is active with some box checked
    // The attributes of the specific tab: -1 for a box unchecked or on its "any" entry.
    int iMontadora = -1, iModelo = -1, iVersao = -1, iMotor = -1, iCombustivel = -1, iTransmissao = -1, iCor = -1;
    int iAno = -1;
};

struct TKit {
    int iCodKit = 0;
    QString sNome, sObs;
};

struct TItemKit {
    int iCodIte = 0;
    QString sTipo;       // "PRODUTO" or a service
    int iCodEst = 0;     // catalogue key (product or service); 0 or less: only described
    QString sCodPec;
    QString sDescr;
    double dQtd = 0;
    bool bQtdNula = false;
    TCentavos valUni;
    TCentavos valTot;

    bool Produto() const { return sTipo.trimmed() == QLatin1String("PRODUTO"); }
    bool Cadastrado() const { return iCodEst >= 1; }
};

class TAddKit {
public:
    explicit TAddKit(TDMPrincipal& principal) : m_p(principal) {}

    // The kits statement: its conditions with their values appended to `valores`.
    static QString SqlFiltro(const TFiltroKit& f, QVariantList& valores);
    QList<TKit> Filtra(const TFiltroKit& f);
    QList<TItemKit> Itens(int iCodKit);
    QStringList Aplicacoes(int iCodKit);
    // "TODOS" and the years from the server's year plus one down to 1949.
    static QStringList Anos(int iAnoServidor);

    // The quantity as handed on: the shortest decimal form with a comma ("2", "1,5"); "1" for
    // an item with no quantity.
    static QString Quantidade(const TItemKit& it);

    // The whole kit, after its notices and question; true when the picker should close.
    // bPcEstq: only catalogue products may be added.
    bool IncluiKit(IDestinoKit& destino, int iCodKit, bool bPcEstq, bool bAtuVal);
    // One item alone; a catalogue item after its quantity was asked.
    void IncluiItem(IDestinoKit& destino, const TItemKit& it, bool bPcEstq, bool bAtuVal);

    // "Atualizar valores do KIT selecionado": the kit-assembly right (screen kTelaMontagemKit),
    // then the question, then every catalogue item's unit value and total from the catalogue in
    // one unit of work. The number of items rewritten, -1 when refused or not asked.
    int AtualizaValores(int iCodKit);
    static constexpr int kTelaMontagemKit = 12;

private:
    bool produtoAceito(int iCodEst);
    TDMPrincipal& m_p;
};
