#pragma once
// One item's tax groups as the writer puts them in the XML: a line prepared by the preparation
// (saved in TAB_ITEM_DANFE and read back whole), the columns a case changes set on the row read,
// MontaImpostosItem on one item of a document of the module's engine, and the item's groups read
// back from the XML the engine writes (layout 4.00), each flattened to one text:
// "ICMS00[orig=0 CST=00 modBC=3 vBC=100.00 pICMS=18.0000 vICMS=18.00]".
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>
#include <memory>
#include <utility>

namespace MontagemImpostosTeste {

// The element and everything under it: a leaf "name=text", a group "name[children]".
inline QString Achata(QXmlStreamReader& x)
{
    const QString nome = x.name().toString();
    QStringList filhos;
    QString texto;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement())
            filhos << Achata(x);
        else if (x.isCharacters())
            texto += x.text();
        else if (x.isEndElement())
            break;
    }
    if (!filhos.isEmpty())
        return nome + QLatin1Char('[') + filhos.join(QLatin1Char(' ')) + QLatin1Char(']');
    return nome + QLatin1Char('=') + texto;
}

// The groups under det nItem="n"/imposto by name, each flattened; a group the item lacks is
// absent.
inline QMap<QString, QString> GruposDoItem(const QByteArray& xml, int nItem = 1)
{
    QMap<QString, QString> r;
    QXmlStreamReader x(xml);
    bool bNoItem = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("det"))
            bNoItem = x.attributes().value(QLatin1String("nItem")).toInt() == nItem;
        else if (bNoItem && x.name() == QLatin1String("imposto")) {
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement()) {
                    const QString nome = x.name().toString();
                    QString g = Achata(x);
                    // Keep the group's inside only: "ICMS[ICMS00[...]]" reads "ICMS00[...]".
                    if (g.startsWith(nome + QLatin1Char('[')) && g.endsWith(QLatin1Char(']')))
                        g = g.mid(nome.size() + 1, g.size() - nome.size() - 2);
                    else if (g.startsWith(nome + QLatin1Char('=')))
                        g = g.mid(nome.size() + 1);
                    r.insert(nome, g);
                } else if (x.isEndElement() && x.name() == QLatin1String("imposto")) {
                    return r;
                }
            }
        }
    }
    return r;
}

// What the items read of their document: layout 4.00, model 55, the company's regime,
// destination, final consumer and recipient's indicator.
struct TCabecalho {
    TpcnCRT crt = TpcnCRT::crtRegimeNormal;
    TpcnDestinoOperacao idDest = TpcnDestinoOperacao::doInterna;
    TpcnConsumidorFinal indFinal = TpcnConsumidorFinal::cfNao;
    TpcnindIEDest indIEDest = TpcnindIEDest::inContribuinte;
};

class TImpostosItemTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<TPrepNFe> prep;
    std::unique_ptr<TFrmNovoModuloNFE> modulo;

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        if (b.Valor(s("SELECT COUNT(*) FROM TAB_PADROES_NFE")).toInt() == 0)
            FixturaNFe::Padroes(*b.dm);
        prep = std::make_unique<TPrepNFe>(*b.dm);
        prep->CarregaEmpresa();
        modulo = std::make_unique<TFrmNovoModuloNFE>(*b.dm, b.msg);
    }

    // A saved header for a customer (interstate when it is the one in MG).
    void Documento(int iCodCli)
    {
        TRegistroNFe& cab = prep->NovoCabecalho();
        cab.Define(s("CM_MOD_ELO"), s("55"));
        cab.Define(s("CM_COD_CLI"), iCodCli);
        cab.Define(s("CM_DES_TINO"), iCodCli == base.iCodCliMG ? 2 : 1);
        // A day the IPI still has its rates, whatever the computer's: the lines' IPI stays theirs.
        cab.Define(s("CM_DAT_EMI"), QDate(2026, 12, 15));
        ASSERT_TRUE(prep->GravaCabecalho());
    }

    // A new line of the product (or service), value 100 and not recomputed; not saved.
    TRegistroNFe& Linha(bool bServico, int iCodEst = -1)
    {
        prep->bPermiteInsert = true;
        TRegistroNFe& l = bServico ? prep->NovoServico() : prep->NovoProduto();
        prep->bPermiteInsert = false;
        l.Define(s("CM_COD_EST"), iCodEst);
        l.Define(s("CM_COD_PROD"), bServico ? s("SV-01") : s("AMD-01"));
        l.Define(s("CM_DES_PROD"), bServico ? s("ALINHAMENTO") : s("AMORTECEDOR DIANTEIRO"));
        l.Define(s("CM_ORI_GEM"), s("0"));
        l.Define(s("CM_CFOP"), bServico ? s("5933") : s("6102"));
        l.Define(s("CM_QTD_VND"), 1);
        l.DefineNumero(s("CM_VAL_UNI"), 100);
        l.DefineNumero(s("CM_VAL_TOT"), 100);
        l.DefineNumero(s("CM_TOT_IPI"), 10);
        l.DefineNumero(s("CM_VAL_IVA"), 40);
        l.Define(s("CM_CALC_AUTO"), s("N"));
        return l;
    }

    // The line's row as the database holds it.
    QSqlRecord Registro(int iCodIte)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"));
        q.addBindValue(iCodIte);
        if (!q.exec() || !q.next())
            throw std::runtime_error("linha não encontrada");
        return q.record();
    }

    // A document of the module's engine, as the assembly has it when the items come.
    NotaFiscal& NovaNota(const TCabecalho& c = TCabecalho())
    {
        TZvNFe& motor = modulo->ZvNFe1();
        motor.NotasFiscais().Clear();
        NotaFiscal& n = motor.NotasFiscais().Add();
        TNFe& nfe = n.NFe();
        nfe.infNFe.Versao = 4.0;
        nfe.Ide.modelo = 55;
        nfe.Ide.idDest = c.idDest;
        nfe.Ide.indFinal = c.indFinal;
        nfe.Emit.CRT = c.crt;
        nfe.Dest.indIEDest = c.indIEDest;
        return n;
    }
    // The row's tax groups on item n of the document.
    void Item(NotaFiscal& n, const QSqlRecord& r, TSomasInterNFe& somas, const QString& sCFOP = s("6102"))
    {
        TDetCollectionItem& det = n.NFe().Det.Add();
        det.Prod.nItem = n.NFe().Det.Count();
        det.Prod.SetCFOP(sCFOP);
        modulo->MontaImpostosItem(det, r, somas);
    }
    // One item alone: its groups in the XML.
    QMap<QString, QString> Grupos(const QSqlRecord& r, const TCabecalho& c = TCabecalho())
    {
        NotaFiscal& n = NovaNota(c);
        TSomasInterNFe somas;
        Item(n, r, somas);
        return GruposDoItem(n.GerarXML());
    }
};

// Columns of a row changed for a case: values by name, typed as the driver gives them.
inline void Define(QSqlRecord& r, const std::vector<std::pair<const char*, QVariant>>& colunas)
{
    for (const auto& [c, v] : colunas) {
        const int i = r.indexOf(QLatin1String(c));
        if (i < 0)
            throw std::runtime_error(std::string("coluna ") + c);
        r.setValue(i, v);
    }
}

} // namespace MontagemImpostosTeste
