#pragma once
// What the kit builder ("MONTAGEM DE KIT") does without its window: one kit open at a time, its
// items found by code ("QTDE * CODIGO") or picked in the finders, loose items typed by their
// description, the items' quantities and prices changed, its observations, its application rows
// and lines, and the deletion of the kit with all that hangs on it (TCadKit::ExcluiKit).
//
// Items: a registered product or service is in a kit once; adding it again adds the quantity to
// the item, keeping the item's own unit price. Loose items always get a row of their own. Every
// item's total is its unit price times its quantity, in whole cents, and the kit's total the sum
// of its items' totals. Each addition, change and removal is one unit of work that first takes
// the kit's row, so two stations adding one product to one kit make one item, and a kit another
// station deleted is told instead of getting items again.
//
// Quantities are typed with the decimal comma ("1,5"); a point, no number, or one not above 0 is
// "Quantidade inválida!".
#include "core/Dinheiro.h"
#include "pickers/AddKit.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

struct TAplicacaoKit {
    int iCodAplicacao = 0;
    QString sMontadora, sModelo, sVersao, sDe, sAte, sMotor, sCombustivel, sTransmissao, sCor;
};

class TMontKit {
public:
    explicit TMontKit(TDMPrincipal& principal) : m_p(principal) {}

    // ---- the kits -------------------------------------------------------------------------------
    // The kits of the picker: every kit by name, or those whose name (in capitals) contains the
    // text, or starts with it; the text is taken as typed.
    static QList<TKit> Lista(TDMPrincipal& principal, const QString& sTexto, bool bComecaCom);
    // The kit with the highest code, 0 when there is none.
    int UltimoKit();
    // Opens the kit; false (and no kit open) when it does not exist.
    bool Abre(int iCodKit);
    void Fecha() { m_kit = TKit(); }
    bool TemKit() const { return m_kit.iCodKit > 0; }
    const TKit& Kit() const { return m_kit; }

    QList<TItemKit> Itens();   // by kind, then in the order added
    TCentavos Total();         // the sum of the items' totals
    QStringList AplicacoesSimples();
    QList<TAplicacaoKit> Aplicacoes();

    // ---- the search fields ----------------------------------------------------------------------
    enum class TSeparacao { Vazia, SemQuantidade, Ok };
    // "2*F123" into "2" and "F123"; without "*" the quantity is "1". SemQuantidade: a blank
    // quantity before the "*", after its notice.
    TSeparacao Separa(const QString& sTexto, QString& sQtd, QString& sCodigo);
    static bool LeQuantidade(const QString& sQtd, double& dQtd);
    // Active products whose description or one of their codes starts with the code, by
    // description; active services by name or code. At most `limite` keys.
    QList<int> Produtos(const QString& sCodigo, int limite = 2);
    QList<int> Servicos(const QString& sCodigo, int limite = 2);

    // ---- items ------------------------------------------------------------------------------------
    // The item added or its quantity raised, after the notices; false when refused.
    bool IncluiProduto(const QString& sQtd, int iCodEst);
    bool IncluiServico(const QString& sQtd, int iCodSv);
    // A loose item from the loose-item dialog's text: cleaned once more, upper case, quantity 1,
    // price 0, no code. False (after the notice) when nothing is left of it.
    bool IncluiAvulso(const QString& sDescricao, bool bServico);
    static QString LimpaDescricao(const QString& sDescricao);
    // A typed quantity or unit price (or the kind of a loose item); the total follows.
    bool AlteraItem(int iCodIte, double dQtd, TCentavos valUni, const QString& sTipo);
    // "Excluir item do KIT": the question, then the item.
    bool ExcluiItem(int iCodIte, const QString& sDescricao);
    // Observations, in capitals.
    bool GravaObs(const QString& sObs);

    // "Excluir Kit": the notice without a kit, the question, then the kit and its dependents.
    bool ExcluiKit();
    // "Remover Selecionada": the question, then the row.
    bool RemoveAplicacao(int iCodAplicacao);

private:
    bool inclui(bool bServico, const QString& sQtd, int iCodigo);
    // Takes the kit's row inside the unit of work; false (after the notice) when it is gone.
    bool prendeKit();
    TDMPrincipal& m_p;
    TKit m_kit;
};
