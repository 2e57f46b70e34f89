#pragma once
// Who earns what on a counter sale, without the widgets of the "Profissionais" tab: the lines
// with their "VPRO" rows, the general rows ("GERV" manager, "TVD" total) with one "Produtos
// Vendidos" summary per professional, and the totals. The seller's rows ('S') are written by the
// database (script 1250); rows are added by hand (right 211), redefined as a percentage or a fixed
// value (209) and removed (210) here. Only professionals present in TAB_CAD_FUN are listed or
// summed. A prompt left with Esc changes nothing.
#include "core/Dinheiro.h"
#include "context/Janelas.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;
class TDMPrincipal;
class TItensVenda;
class TVenda;

class TComissoesVenda {
public:
    TComissoesVenda(TDMPrincipal& principal, TVenda& venda, TItensVenda& itens);

    // How TFrmAddFuncVenda is opened by class name; by default dimmed over pai.
    std::function<void(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    QWidget* pai = nullptr;

    struct TLinha {
        int iCodIte = -1;
        double dQtd = 0;
        QString sCodigo, sUnid, sDescr;
        TCentavos unit, total;
        std::optional<TCentavos> liq; // empty while the net value was never worked out
    };
    struct TComissao {
        int iCodCms = -1; // -1 on a "Produtos Vendidos" summary row
        int iCodFun = -1;
        QString sApelido{};
        QString sTipo{};            // "VPRO", "TVD", "GERV"
        std::optional<double> perc; // empty for a fixed value
        std::optional<TCentavos> valor; // the fixed value; empty for a percentage
        TCentavos sobre, total;
        QString sGrade{};           // "S" written by the database, "N" by hand
        int iCodPk = -1;
    };
    // What TFrmAddFuncVenda is opened with.
    struct TPedido {
        int iCodVnd = -1;
        int iCodPK = -1;
        QString sTipo;
        TCentavos sobre;
        double dEspecial = 0;
    };

    static QString TextoTipo(const QString& sTipo); // "Produtos Vendidos", "Total da Venda", "Gerente da Venda"

    QList<TLinha> Linhas() const;
    QList<TComissao> DaLinha(int iCodIte) const;
    TCentavos TotalDaLinha(int iCodIte) const;
    // The "GERV" and "TVD" rows and one summary per professional of his "VPRO" rows; by kind then
    // professional, or (bApelido) by professional then kind.
    QList<TComissao> Gerais(bool bApelido = false) const;
    QList<QPair<QString, TCentavos>> PorProfissional() const;
    QList<QPair<QString, TCentavos>> PorTipo() const;
    TCentavos Total() const;

    // "Adicionar" under the line and "Adicionar" > "Gerente da Venda" / "Total da Venda".
    bool AdicionaNaLinha(int iCodIte);
    bool AdicionaGeral(const QString& sTipo);
    // What the add dialog offers and does.
    struct TCandidato {
        int iCodFun = -1;
        QString sApelido, sNome;
    };
    static QList<TCandidato> Candidatos(TDMPrincipal& principal, const TPedido& pedido);
    static bool Adiciona(TDMPrincipal& principal, const TPedido& pedido, int iCodFun);

    // "Remover" under the line and in "Comissões Gerais".
    bool RemoveDaLinha(const std::optional<TComissao>& c, const QString& sCodigoProduto);
    bool RemoveGeral(const std::optional<TComissao>& c);
    // "Redefinir comissão": the line's rows (bGeral false) and the general ones.
    bool RedefinePercentual(const std::optional<TComissao>& c, bool bGeral);
    bool RedefineValor(const std::optional<TComissao>& c, bool bGeral);

private:
    bool guarda();
    bool redefine(const std::optional<TComissao>& c, bool bGeral, bool bValor);
    QString numero() const;

    TDMPrincipal& m_p;
    TVenda& m_v;
    TItensVenda& m_i;
};
