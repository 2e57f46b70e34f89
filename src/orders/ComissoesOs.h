#pragma once
// Who earns what on an order, without the widgets of the "Profissionais" tab: the product and
// own service lines with their commissions, the general commissions of the order with one summary
// row per professional and line kind, and the totals by professional and by kind. Rows are added
// by hand (rights 214), redefined by percent or fixed value (212) and removed (213); rows that
// follow from a line's or the order's professional are written by the database and only some of
// them may be removed here. Keys of rows added by hand come from the table's generator.
#include "core/Dinheiro.h"
#include "context/Janelas.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class TDMPrincipal;
class TOs;
class QWidget;

class TComissoesOs {
public:
    TComissoesOs(TDMPrincipal& principal, TOs& os);

    // How another window is opened by class name (its result, -1 when it is not built); by default
    // Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    QWidget* pai = nullptr;

    // A product line ("PROD") or own service line ("SERV") of the order.
    struct TLinha {
        QString sTipo;
        int iCodPk = -1;
        double dQtd = 0;
        QString sCodigo, sUnid, sDescr;
        TCentavos dUnit, dTotal;
        QVariant vLiq; // null while the net value was never worked out
        double dPerc = 0; // the service line's own percent; 0 for products
    };
    struct TComissao {
        int iCodCms = -1; // -1 on a summary row of the general list
        int iCodFun = -1;
        QString sApelido{};
        QString sTipo{};  // "PROD", "SERV", "GER", "TOS", "TPR", "TSV", "TVD"
        QVariant vPerc{}; // null for a fixed value
        QVariant vVal{};  // null for a percent
        TCentavos dSobre{};
        TCentavos dTot{};
        QString sGrade{}; // "S" follows from a professional of the line or order, "N" by hand
        int iCodPk = -1;
    };
    // What the add window is opened with.
    struct TPedido {
        int iCodOS = -1;
        int iCodPK = -1;
        QString sTipo;
        TCentavos dSobreValor;
        double dEspecial = 0;
    };

    static QString TextoTipo(const QString& sTipo);
    // The professional's rate code of a kind ("PROD" -> "PV" ...), empty for an unknown kind.
    static QString CodigoTaxa(const QString& sTipo);

    QList<TLinha> Linhas() const;
    QList<TComissao> DaLinha(const QString& sTipo, int iCodPk) const;
    TCentavos TotalDaLinha(const QString& sTipo, int iCodPk) const;
    // The general rows and, per professional, one "Produtos Vendidos" and one "Seus serviços"
    // summary; kind text then nickname, or nickname then kind text.
    QList<TComissao> Gerais(bool bApelidoPrimeiro = false) const;
    QList<QPair<QString, TCentavos>> PorProfissional() const;
    QList<QPair<QString, TCentavos>> PorTipo() const;
    TCentavos Total() const;

    // The guard of every change: the edit guard, then the blocked-order question.
    bool Guarda();

    // "Adicionar" of the line commissions and of the general ones ("GER", "TOS", "TPR", "TSV"):
    // the guards, then the add window. True when it was opened.
    bool AdicionaNaLinha(const TLinha& linha);
    bool AdicionaGeral(const QString& sTipo);
    // What the add window does: the professionals it offers, and the row for the chosen one
    // (with, for a line, his missing "TOS", "TPR" and "TSV" rows at his rates).
    static QList<QPair<int, QString>> Candidatos(TDMPrincipal& principal, const TPedido& pedido);
    static bool Adiciona(TDMPrincipal& principal, const TPedido& pedido, int iCodFun);

    // "Redefinir comissão": right 212, then the prompt; the amount follows the row's base.
    bool RedefinePercentual(const TComissao& c, bool bGeral);
    bool RedefineValor(const TComissao& c, bool bGeral);
    // The same without the prompt: the row takes that percent (value empty) or value (percent empty).
    // A typed value comes in through RoundTo2 (RedefineValor does it).
    void GravaPercentual(const TComissao& c, double dPerc, bool bAudita);
    void GravaValor(const TComissao& c, TCentavos dValor, bool bAudita);
    // "Remover" of the line commissions and of the general list.
    bool RemoveDaLinha(const TComissao& c, const TLinha& linha);
    bool RemoveGeral(const TComissao& c);

    // "Remover representante" and "Remover mensagem": saved order, guards, the question, the
    // column to -1 and the totals worked out again.
    bool RemoveRepresentante();
    bool RemoveMensagem();
    // Hook: the window's save of an unsaved order (false when it did not save) and the jump to the
    // products' search box after No.
    std::function<bool()> Salva;
    std::function<void()> VaiAosProdutos;

private:
    bool podeAdicionar(); // the guards, a line to earn on, right 214
    bool redefine(const TComissao& c, bool bGeral, bool bValor);
    bool guardaSalva(const QString& sPergunta);
    bool removeColuna(const QString& sColuna, const QString& sPergunta);
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    QString marcaLog() const;
    QString numero() const;

    TDMPrincipal& m_p;
    TOs& m_os;
};
