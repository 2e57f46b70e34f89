// The readers read what their writers write: every provider of the two ABRASF layouts writes the
// note of each variant, TNFSeR reads that RPS into a new note, and the new note is written again.
// The two texts are the same bytes but for the one reading step that changes a value on purpose:
// the service item comes back in its normal form (01.07, or 0107 for RJ and SisPMJP).
#include "NFSeWTeste.h"

#include "dfe/nfse/NFSeR.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zvnfs;
using namespace NFSeWTeste;

namespace {

// What only some providers write, so that their groups are read back too.
void ExtrasIdaVolta(TNFSe& n, TnfseProvedor p)
{
    if (p == TnfseProvedor::proBetha) {
        n.OutrasInformacoes = QStringLiteral("Ordem de serviço 4521");
        n.CondicaoPagamento.Condicao = TnfseCondicaoPagamento::cpAPrazo;
        n.CondicaoPagamento.QtdParcela = 2;
        for (int i = 1; i <= 2; ++i) {
            TParcelasCollectionItem& parcela = n.CondicaoPagamento.Parcelas.Add();
            parcela.Parcela = i;
            parcela.DataVencimento = n.DataEmissao + 30 * i;
            parcela.Valor = TDecimal4::DeDouble(750.0);
        }
    }
    if (p == TnfseProvedor::proSimplISS)
        for (const char* d : {"Troca de óleo", "Alinhamento"}) {
            TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
            item.Descricao = QString::fromUtf8(d);
            item.Quantidade = TDecimal4::DeDouble(1);
            item.ValorUnitario = TDecimal4::DeDouble(750.0);
        }
    n.IntermediarioServico.RazaoSocial = QStringLiteral("Seguradora Exemplo");
    n.IntermediarioServico.CpfCnpj = QStringLiteral("99888777000166");
    n.IntermediarioServico.InscricaoMunicipal = QStringLiteral("777");
    n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
    n.ConstrucaoCivil.Art = QStringLiteral("ART-9");
    n.RpsSubstituido.Numero = QStringLiteral("122");
    n.RpsSubstituido.Serie = QStringLiteral("A1");
}

QByteArray Escreve(TNFSe& n, TnfseProvedor p)
{
    TNFSeW w(n);
    Configura(w, TFamilia{p, "http://exemplo.com.br/nfse", "tipos.xsd", "envio.xsd", "", "Id"});
    w.GerarXml();
    return w.NFSeWClass().Gerador.ArquivoFormatoXML;
}

// Where two texts part, with a little of each around it.
std::string Diferenca(const QByteArray& a, const QByteArray& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return {};
    const qsizetype de = qMax<qsizetype>(0, i - 60);
    return "escrito de novo: ..." + a.mid(de, 120).toStdString() + "\noriginal:        ..." + b.mid(de, 120).toStdString();
}

QByteArray SemItemDaLista(QByteArray xml)
{
    static const QRegularExpression item(QStringLiteral("<ItemListaServico>[^<]*</ItemListaServico>"));
    return QString::fromLatin1(xml).remove(item).toLatin1();
}

} // namespace

TEST(NFSeRIdaVolta, EveryAbrasfWriterIsReadBackAndWrittenTheSame)
{
    int casos = 0;
    for (int i = 0; i < kQuantidadeProvedores; ++i) {
        const auto p = static_cast<TnfseProvedor>(i);
        const TLayOutXML layout = ProvedorToLayOutXML(p);
        if (layout != TLayOutXML::loABRASFv1 && layout != TLayOutXML::loABRASFv2)
            continue;
        for (TVariante v : {TVariante::Base, TVariante::Exterior, TVariante::SemTomador, TVariante::Retido}) {
            SCOPED_TRACE(ProvedorToName(p).toStdString() + " variante " + std::to_string(int(v)));
            TNFSe original;
            PreencheNota(original, v);
            ExtrasIdaVolta(original, p);
            const QByteArray primeiro = Escreve(original, p);

            TNFSe lida;
            TNFSeR r(lida);
            r.Provedor = p;
            r.Leitor.Arquivo = primeiro;
            ASSERT_TRUE(r.LerXml()) << qPrintable(r.MsgErro) << "\n" << primeiro.constData();
            EXPECT_EQ(r.LayoutXML, layout);
            const QByteArray segundo = Escreve(lida, p);
            if (p == TnfseProvedor::proVitoria || p == TnfseProvedor::proRJ)
                EXPECT_EQ(Diferenca(SemItemDaLista(segundo), SemItemDaLista(primeiro)), "");
            else
                EXPECT_EQ(Diferenca(segundo, primeiro), "");
            ++casos;
        }
    }
    EXPECT_EQ(casos, 4 * 60); // the 29 providers of version 1 and the 31 of version 2
}
