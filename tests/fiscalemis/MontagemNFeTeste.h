#pragma once
// The assembly's tests: FixturaNFe's company, settings and parties, a prepared NF-e written as
// the preparation leaves its rows (a header and its lines, each column given or a default of a
// plain sale in São Paulo), the module that builds it, and the built XML read back by element
// path ("dest/enderDest/UF": the last names of the element's path).
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/MontagemNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

namespace MontagemTeste {

using TColunas = std::initializer_list<std::pair<const char*, QVariant>>;

// Every text of the elements whose path ends with caminho, in document order.
inline QStringList Valores(const QString& xml, const QString& caminho)
{
    const QStringList fim = caminho.split(QLatin1Char('/'));
    QStringList pilha, r;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            pilha << x.name().toString();
            if (pilha.size() >= fim.size() && pilha.mid(pilha.size() - fim.size()) == fim) {
                // A group's text is that of its first child's text: read elements only.
                r << x.readElementText(QXmlStreamReader::IncludeChildElements);
                pilha.removeLast();
            }
        } else if (x.isEndElement()) {
            pilha.removeLast();
        }
    }
    return r;
}

// The first one, or "(ausente)".
inline QString Valor(const QString& xml, const QString& caminho)
{
    const QStringList v = Valores(xml, caminho);
    return v.isEmpty() ? QStringLiteral("(ausente)") : v.first();
}

// A prepared NF-e's rows, written as the preparation leaves them: a new row of each table is its
// columns over a default of a plain sale to the customer iCodCli.
class TLinhasMontagem {
public:
    TLinhasMontagem(TTesteBanco& b, int iCodCli) : m_banco(b), m_iCodCli(iCodCli) {}

    // A new row of a table with those columns over the defaults; its key.
    int Insere(const char* sTabela, const char* sChave, const QVariantMap& padrao, TColunas colunas)
    {
        QVariantMap valores = padrao;
        for (const auto& [c, v] : colunas)
            valores.insert(QString::fromLatin1(c), v);
        QString erro;
        const int iCod = m_banco.dm->InsereLinhaIncrementa(QString::fromLatin1(sTabela), QString::fromLatin1(sChave),
                                                           valores, &erro);
        if (iCod <= 0)
            throw std::runtime_error((QString::fromLatin1(sTabela) + QStringLiteral(": ") + erro).toStdString());
        return iCod;
    }

    // A header of a sale to the customer, not yet numbered, its total 100,00.
    int Cabecalho(TColunas colunas = {})
    {
        // Dated as the preparation dates it: by the fiscal clock.
        const QDateTime agora = RelogioFiscal::Agora(*m_banco.dm);
        const QVariantMap padrao{{s("CM_MOD_ELO"), s("55")},
                                 {s("CM_SER_IE"), s("1")},
                                 {s("CM_TIP_AMB"), 2},
                                 {s("CM_TIP_EMI"), 1},
                                 {s("CM_NAT_OPE"), s("VENDA DE MERCADORIA")},
                                 {s("CM_TIP_OPE"), 1},
                                 {s("CM_FIN_ALD"), 1},
                                 {s("CM_DES_TINO"), 1},
                                 {s("CM_CONSU_FINAL"), 0},
                                 {s("CM_IND_PRES"), 1},
                                 {s("CM_FOR_PGT"), 0},
                                 {s("CM_MOD_FRETE"), 9},
                                 {s("CM_DAT_EMI"), agora.date()},
                                 {s("CM_HOR_EMI"), agora.time()},
                                 {s("CM_NOVO_HORA_EMI"), agora.time()},
                                 {s("CM_DAT_ENT_SAI"), agora.date()},
                                 {s("CM_COD_CLI"), m_iCodCli},
                                 {s("CM_COD_FOR"), -1},
                                 {s("CM_COD_SEG"), -1},
                                 {s("CM_LOC_ENTRG"), s("N")},
                                 {s("CM_LOC_RETIR"), s("N")},
                                 {s("CM_REF_ECF"), s("N")},
                                 {s("CM_TOT_PROD_SV"), 100.0},
                                 {s("CM_TOT_NF"), 100.0}};
        return Insere("TAB_CAB_DANFE", "CM_COD_DANFE", padrao, colunas);
    }

    // A product line of that document: two units at 50,00 (a service line needs only its
    // CM_PC_SV: the service columns are there too).
    int Item(int iCodDanfe, TColunas colunas = {})
    {
        const QVariantMap padrao{{s("CM_COD_DANFE"), iCodDanfe},
                                 {s("CM_PC_SV"), s("PC")},
                                 {s("CM_COD_PROD"), s("P001")},
                                 {s("CM_DES_PROD"), s("PASTILHA DE FREIO")},
                                 {s("CM_COD_EAN"), s("")},
                                 {s("CM_EAN_TRIB"), s("")},
                                 {s("CM_NCM"), s("87083090")},
                                 {s("CM_CEST"), s("0107500")},
                                 {s("CM_CFOP"), s("5102")},
                                 {s("CM_UNI_DAD"), s("UN")},
                                 {s("CM_QTD_VND"), 2.0},
                                 {s("CM_VAL_UNI"), 50.0},
                                 {s("CM_UNI_TRIB"), s("UN")},
                                 {s("CM_QTD_TRIB"), 2.0},
                                 {s("CM_VAL_UNI_TRIB"), 50.0},
                                 {s("CM_VAL_TOT"), 100.0},
                                 {s("CM_IND_TOT"), 1},
                                 {s("CM_ORI_GEM"), s("0")},
                                 {s("CM_REG_TRI"), s("N")},
                                 {s("CM_CST"), s("00")},
                                 {s("CM_COD_MUN_IBGE"), s("3550308")},
                                 {s("CM_ITE_LST_SV_ISSQN"), s("14.01")},
                                 {s("CM_IND_ISS_SV"), 1}};
        return Insere("TAB_ITEM_DANFE", "CM_COD_ITE_DANFE", padrao, colunas);
    }

    // A document of one product line.
    int Documento(TColunas colunas = {})
    {
        const int iCod = Cabecalho(colunas);
        Item(iCod);
        return iCod;
    }

    void Atualiza(const QString& sql, const QVariantList& valores) { m_banco.Sql(sql, valores); }

private:
    TTesteBanco& m_banco;
    int m_iCodCli;
};

// The database and FixturaNFe's rows, made before the rows' writer that uses them.
struct TBaseMontagem {
    TBaseMontagem() : base(FixturaNFe::Base(*banco.dm)) {}
    TTesteBanco banco;
    FixturaNFe::TBaseNFe base;
};

class TMontagemNFeTeste : public ::testing::Test, protected TBaseMontagem, public TLinhasMontagem {
protected:
    TMontagemNFeTeste()
        : TLinhasMontagem(banco, base.iCodCliSP), modulo(std::make_unique<TFrmNovoModuloNFE>(*banco.dm, banco.msg))
    {
        modulo->Controles.rgTipoAmb = 1; // homologation, as the settings row holds
    }
    ~TMontagemNFeTeste() override { TMontagemNFe::DataAtual = nullptr; }

    void Producao() { modulo->Controles.rgTipoAmb = 0; }

    // The document built in that mode: the XML as the engine wrote it.
    QString Monta(int iCodDanfe, TModoEnvioNFe modo = TModoEnvioNFe::Previsualizacao)
    {
        modulo->MontaNFE(iCodDanfe, modo);
        return modulo->MemoEnvio;
    }

    std::unique_ptr<TFrmNovoModuloNFE> modulo;
};

} // namespace MontagemTeste
