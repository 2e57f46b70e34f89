#include "fiscal/nfse/FrmDMImpNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/nfse/IniNFSe.h"
#include "reports/Relatorio.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>
#include <stdexcept>

namespace {

const int kTamanhoDescricao = 2000;

// A value of the XML that is no number.
struct TValorInvalido : std::runtime_error {
    explicit TValorInvalido(const QString& sCaminho) : std::runtime_error(sCaminho.toStdString()) {}
};

// An amount as the note writes it ("1234.5"); blank is 0.
QVariant valorNFSe(const QString& sXml, const QString& sCaminho)
{
    const QString t = TFrmDMImpNFSe::DevolveValorUltraNode(sCaminho, sXml).trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double d = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok)
        throw TValorInvalido(sCaminho);
    return Dinheiro::Reais(Dinheiro::Centavos(d));
}

QString soDigitosLetras(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

// The street of an address group: inside its first "<Endereco>" the inner Endereco element.
QString ruaNFSe(const QString& sGrupo)
{
    const int i = sGrupo.indexOf(s("<Endereco>"));
    if (i < 0)
        return {};
    return TFrmDMImpNFSe::DevolveValorUltraNode(s("Endereco"), sGrupo.mid(i + 10));
}

QString primeiroGrupo(const QString& sXml, const QString& sGrupo)
{
    const int i = sXml.indexOf(s("<") + sGrupo);
    if (i < 0)
        return {};
    const int f = sXml.indexOf(s("</") + sGrupo + s(">"), i);
    return f < 0 ? sXml.mid(i) : sXml.mid(i, f - i + sGrupo.size() + 3);
}

QVariant inteiroOuNulo(const QString& t)
{
    bool ok = false;
    const int n = soDigitosLetras(t).toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::Int));
}

QString naturezaOperacao(const QVariantMap& nota)
{
    if (nota.value(s("CM_OPC_SIMPLES")).toString().trimmed() != QLatin1String("2"))
        return s("Simples Nacional");
    static const char* const textos[] = {"Tributação no município", "Tributação fora do município", "Isenção", "Imune",
                                         "Exigibilidade suspensa por decisão judicial", "Exigibilidade suspensa por procedimento"};
    const int n = nota.value(s("CM_NAT_OPE")).toString().trimmed().toInt();
    return n >= 1 && n <= 6 ? s(textos[n - 1]) : QString();
}

} // namespace

TFrmDMImpNFSe::TFrmDMImpNFSe(TDMPrincipal& principal) : m_p(principal) {}

QString TFrmDMImpNFSe::DevolveValorUltraNode(const QString& sNode, const QString& sXML)
{
    const QStringList partes = sNode.split(QLatin1Char('|'));
    QString t = sXML;
    for (int i = 0; i + 1 < partes.size(); ++i) {
        const int ini = t.indexOf(s("<") + partes[i]);
        if (ini < 0)
            return {};
        const QString fim = s("</") + partes[i] + s(">");
        const int f = t.indexOf(fim, ini);
        t = f < 0 ? t.mid(ini) : t.mid(ini, f - ini + fim.size());
    }
    const QString abre = s("<") + partes.last() + s(">");
    const int i = t.indexOf(abre);
    if (i < 0)
        return {};
    t = t.mid(i);
    if (t.trimmed().isEmpty())
        return {};
    const int a = t.indexOf(QLatin1Char('>'));
    const int f = t.indexOf(s("</"), a);
    return f < 0 ? QString() : t.mid(a + 1, f - a - 1);
}

bool TFrmDMImpNFSe::CarregaDadosXML(const QString& sProvedor)
{
    IMensagens& msg = m_p.Mensagens();
    m_erro.clear();
    const QVariantMap rps = Sql::PrimeiraLinha(
        m_p.DBAUTO(), s("SELECT CM_SITU_RPS, CM_XML FROM %1 WHERE %2 = ?").arg(QLatin1String(sTabelaRps), QLatin1String(sChaveRps)), {iCodRps});
    if (rps.isEmpty()) {
        msg.Aviso(s("Não foi encontrado o xml"), s("AVISO"));
        return false;
    }
    const QString sSitu = rps.value(s("CM_SITU_RPS")).toString().trimmed();
    if (sSitu != Codigo(TSituacaoRps::Emitido) && sSitu != Codigo(TSituacaoRps::Cancelado)) {
        msg.Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
        return false;
    }
    QString x = QString::fromUtf8(rps.value(s("CM_XML")).toByteArray());
    x.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).replace(s("  "), QString());
    x = x.trimmed();
    // The note is kept as the provider sent it; some write every element with a prefix
    // ("<ns4:Numero>"): the reading goes by the names alone.
    static const QRegularExpression prefixo(QStringLiteral("<(/?)[A-Za-z_][\\w.-]*:"));
    x.replace(prefixo, QStringLiteral("<\\1"));
    const auto v = [&x](const char* caminho) { return DevolveValorUltraNode(s(caminho), x); };

    QVariantMap l;
    l.insert(s("CM_COD_CTR_RPS"), iCodRps);
    l.insert(s("CM_COD_VERIF"), v("CodigoVerificacao"));
    const QString sData = v("DataEmissao").trimmed();
    const QDate data = QDate::fromString(sData.left(10), s("yyyy-MM-dd"));
    if (!sData.isEmpty() && !data.isValid()) {
        msg.Aviso(s("Data de emissão inválida no XML da NFS-e: ") + sData, kAviso);
        return false;
    }
    l.insert(s("CM_DAT_EMI"), data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate)));
    const int t = sData.indexOf(QLatin1Char('T'));
    l.insert(s("CM_HOR_EMI"), t >= 0 ? sData.mid(t + 1, 8) : QString());
    l.insert(s("CM_NUM_ERO"), v("Nfse|Numero"));
    l.insert(s("CM_SER_IE"), v("IdentificacaoRps|Serie"));
    l.insert(s("CM_TIP_RPS"), v("IdentificacaoRps|Tipo"));
    l.insert(s("CM_NAT_OPE"), v("NaturezaOperacao"));
    l.insert(s("CM_OPC_SIMPLES"), v("OptanteSimplesNacional"));

    const QString prest = primeiroGrupo(x, s("PrestadorServico"));
    const auto p = [&x](const char* campo) { return DevolveValorUltraNode(s("PrestadorServico|") + s(campo), x); };
    l.insert(s("CM_PREST_CNPJ"), p("Cnpj"));
    l.insert(s("CM_PREST_IM"), p("InscricaoMunicipal"));
    l.insert(s("CM_PREST_RAZ_SOC"), p("RazaoSocial"));
    l.insert(s("CM_PREST_FAN_TAS"), p("NomeFantasia"));
    l.insert(s("CM_PREST_END"), ruaNFSe(prest));
    l.insert(s("CM_PREST_NUM"), p("Numero"));
    l.insert(s("CM_PREST_COM_PLE"), p("Complemento"));
    l.insert(s("CM_PREST_BAI"), p("Bairro"));
    l.insert(s("CM_PREST_COD_MUN"), inteiroOuNulo(p("CodigoMunicipio")));
    l.insert(s("CM_PREST_UF"), p("Uf"));
    l.insert(s("CM_PREST_CEP"), inteiroOuNulo(p("Cep")));
    l.insert(s("CM_PREST_TEL"), soDigitosLetras(p("Telefone")).left(11));
    l.insert(s("CM_PREST_EMAIL"), p("Email"));

    const QString sGrupo = x.contains(s("<TomadorServico>")) ? s("TomadorServico") : s("Tomador");
    const auto tm = [&](const char* campo) { return DevolveValorUltraNode(sGrupo + s("|") + s(campo), x); };
    const QString cnpj = tm("Cnpj");
    if (cnpj.trimmed().isEmpty()) {
        l.insert(s("CM_TOMAD_CNPJ_CPF"), tm("Cpf"));
        l.insert(s("CM_TOMAD_IM"), QString());
    } else {
        l.insert(s("CM_TOMAD_CNPJ_CPF"), cnpj);
        l.insert(s("CM_TOMAD_IM"), tm("InscricaoMunicipal"));
    }
    l.insert(s("CM_TOMAD_RAZ_SOC"), tm("RazaoSocial"));
    l.insert(s("CM_TOMAD_END"), ruaNFSe(primeiroGrupo(x, sGrupo)));
    l.insert(s("CM_TOMAD_NUM"), tm("Numero"));
    l.insert(s("CM_TOMAD_COM_PLE"), tm("Complemento"));
    l.insert(s("CM_TOMAD_BAI"), tm("Bairro"));
    l.insert(s("CM_TOMAD_COD_MUN"), inteiroOuNulo(tm("CodigoMunicipio")));
    l.insert(s("CM_TOMAD_UF"), tm("Uf"));
    l.insert(s("CM_TOMAD_CEP"), inteiroOuNulo(tm("Cep")));
    l.insert(s("CM_TOMAD_TEL"), soDigitosLetras(tm("Telefone")).left(11));
    l.insert(s("CM_TOMAD_EMAIL"), tm("Email"));

    const QString prov = sProvedor.trimmed().toLower();
    try {
        const auto val = [&](const char* coluna, const char* caminho) { l.insert(s(coluna), valorNFSe(x, s(caminho))); };
        val("CM_VAL_SERV", "Servico|ValorServicos");
        val("CM_VAL_DED_UCO", "Servico|ValorDeducoes");
        val("CM_VAL_PIS", "Servico|ValorPis");
        val("CM_VAL_COFINS", "Servico|ValorCofins");
        val("CM_VAL_INSS", "Servico|ValorInss");
        val("CM_VAL_IR", "Servico|ValorIr");
        val("CM_VAL_CSLL", "Servico|ValorCsll");
        l.insert(s("CM_ISS_RET"), v("Servico|IssRetido").trimmed().left(2));
        val("CM_VAL_ISS", "Servico|ValorIss");
        val("CM_VAL_ISS_RET", "Servico|ValorIssRetido");
        val("CM_OUTRA_RET", "Servico|OutrasRetencoes");
        val("CM_BASE_CALC", prov == QLatin1String("pvh") ? "ValoresNfse|BaseCalculo" : "Servico|BaseCalculo");
        // A rate written as a fraction (0.05) is taken in percent.
        const QString sAlq = v("Servico|Aliquota").trimmed();
        double dAlq = valorNFSe(x, s("Servico|Aliquota")).toDouble();
        if (sAlq.startsWith(s("0.0")))
            dAlq = QLocale::c().toDouble(sAlq) * 100.0;
        l.insert(s("CM_ALQ_SV"), std::round(dAlq * 100.0) / 100.0);
        val("CM_VAL_LIQ_NFSE", prov == QLatin1String("isse")  ? "ValoresNfse|ValorLiquidoNfse"
                               : prov == QLatin1String("pvh") ? "Servico|ValorServicos"
                                                              : "Servico|ValorLiquidoNfse");
        l.insert(s("CM_VAL_DESC"), Dinheiro::Reais(Dinheiro::Centavos(valorNFSe(x, s("Servico|DescontoIncondicionado")))
                                                   + Dinheiro::Centavos(valorNFSe(x, s("Servico|DescontoCondicionado")))));
    } catch (const TValorInvalido& e) {
        msg.Aviso(s("Valor inválido no XML da NFS-e: ") + QString::fromStdString(e.what()), kAviso);
        return false;
    }
    l.insert(s("CM_COD_LIST_SERV"), soDigitosLetras(v("Servico|ItemListaServico")).left(4));

    QString sDiscr = v("Servico|Discriminacao");
    const QString sPulo = Instalacao::Arquivo(s("PULO.INI"));
    if (QFile::exists(sPulo)) {
        // Read as the engine reads its files: QSettings would take a ";" mark for a comment.
        zvnfs::TIniNFSe ini;
        ini.CarregarArquivo(sPulo);
        const QString marca = ini.LerTexto(s("PULO"), s("SUBSTITUIR"));
        sDiscr = sDescricao;
        if (!marca.isEmpty())
            sDiscr.replace(marca, s("\n")); // the line break the printed text knows
        sDescricao = sDiscr;
    }
    l.insert(s("CM_DISCR_SV"), sDiscr.left(kTamanhoDescricao));

    const QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        ExecutaComando(db, s("DELETE FROM TAB_NFSE_IMP WHERE CM_COD_CTR_RPS = ?"), {iCodRps});
        l.insert(s("CM_COD_IMP_NFSE"), m_p.Incrementa(s("TAB_NFSE_IMP"), s("CM_COD_IMP_NFSE")));
        QStringList colunas;
        QVariantList valores;
        for (auto it = l.cbegin(); it != l.cend(); ++it) {
            colunas << it.key();
            valores << it.value();
        }
        ExecutaComando(db,
                       s("INSERT INTO TAB_NFSE_IMP (%1) VALUES (%2)").arg(colunas.join(s(", ")), QStringList(colunas.size(), s("?")).join(s(", "))),
                       valores);
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        msg.Aviso(s("Não foi possível preparar a impressão da NFS-e.\n") + e.Mensagem(), kAviso);
        return false;
    }
    return true;
}

QString TFrmDMImpNFSe::LabelData() const
{
    const QString hora = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_HOR_EMI FROM TAB_NFSE_IMP WHERE CM_COD_CTR_RPS = ?"), {iCodRps})
                             .toString()
                             .trimmed();
    return hora.isEmpty() ? s("Data da emissão") : s("Data/Hora da emissão");
}

QVariantMap TFrmDMImpNFSe::Empresa() const
{
    QVariantMap e = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const auto t = [&e](const char* c) { return e.value(s(c)).toString().trimmed(); };
    const QString sMun = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"), {t("CM_COD_MUN")})
                             .toString()
                             .trimmed()
                             .toUpper();
    e.insert(s("Endereco"), t("CM_END") + s(", ") + t("CM_NUM_END") + s(", ") + t("CM_CMPL"));
    e.insert(s("Endereco2"), t("CM_BAI") + s(", ") + s("Telefone:") + s(" ") + t("CM_TELS"));
    e.insert(s("Endereco3"), s("CEP: ") + t("CM_CEP") + s(" - ") + sMun + s(" - ") + t("CM_UF"));
    e.insert(s("Municipio"), sMun);
    return e;
}

QVariantMap TFrmDMImpNFSe::Nota() const
{
    const QSqlDatabase db = m_p.DBAUTO();
    QVariantMap n = Sql::PrimeiraLinha(db, s("SELECT FIRST 1 * FROM TAB_NFSE_IMP WHERE CM_COD_CTR_RPS = ? ORDER BY CM_COD_IMP_NFSE DESC"), {iCodRps});
    if (n.isEmpty())
        return n;
    const QString data = n.value(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy"));
    const QString hora = n.value(s("CM_HOR_EMI")).toString().trimmed();
    n.insert(s("DataHora"), hora.isEmpty() ? data : data + s(" - ") + hora);
    n.insert(s("InscEstadual"), Sql::Primeiro(db, s("SELECT FIRST 1 CM_IE FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString());
    n.insert(s("TomadorCidade"), Sql::Primeiro(db, s("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"),
                                               {n.value(s("CM_TOMAD_COD_MUN")).toString()})
                                     .toString()
                                     .trimmed()
                                     .toUpper());
    // The list item 1401 is looked up as 14.01.
    const QString item = n.value(s("CM_COD_LIST_SERV")).toString().trimmed();
    const QString desc = Sql::Primeiro(db, s("SELECT CM_DES_SV FROM TAB_LC_SV WHERE CM_COD_LC_SV = ?"),
                                       {item.left(2) + s(".") + item.mid(2, 2)})
                             .toString();
    n.insert(s("DescItemListaServico"), item + s(" - ") + desc);
    n.insert(s("NaturezaOperacao"), naturezaOperacao(n));
    return n;
}

bool TFrmDMImpNFSe::prepara(TRelatorio& r)
{
    if (!r.Valido()) {
        m_erro = r.Erro();
        return false;
    }
    const QVariantMap nota = Nota();
    const QVariantMap empresa = Empresa();
    QVariantMap linha = nota;
    for (auto it = empresa.cbegin(); it != empresa.cend(); ++it)
        linha.insert(s("AUT_") + it.key(), it.value());
    r.DefineDados(TDadosRelatorio::DasLinhas({linha}));
    const QString url = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_URL_CONS FROM TAB_CFG_NFSE_ZV ORDER BY CM_COD_CFG_ZV")).toString().trimmed();
    r.DefineParametro(s("memoInfoAdicionais"),
                      url.size() < 3 ? QString()
                                     : s("A autenticidade desta nota pode ser confirmada em: ") + url
                                           + s(", informando o código de verificação."));
    r.DefineParametro(s("lblTextoTotal"),
                      s("VALOR TOTAL DA NOTA = R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                           .toString(nota.value(s("CM_VAL_LIQ_NFSE")).toDouble(), 'f', 2)
                                                           .remove(QLatin1Char('.')));
    r.DefineParametro(s("lblMunicipio"), empresa.value(s("Municipio")));
    r.DefineParametro(s("lblDataHoraEmissao"), LabelData());
    r.DefineParametro(s("ImgLogoNfse"), m_p.DevolvePathLogoNFSE());
    return true;
}

bool TFrmDMImpNFSe::Imprimir(QWidget* pai)
{
    TRelatorio r(m_p, s("NFSEZV"));
    if (!prepara(r))
        return false;
    const bool ok = r.Visualiza(pai, std::max(1, iQtdCop));
    m_erro = r.Erro();
    return ok;
}

bool TFrmDMImpNFSe::GerarPDF(const QString& sCaminho)
{
    TRelatorio r(m_p, s("NFSEZV"));
    if (!prepara(r))
        return false;
    // The path keeps its case (folders differ by it here); the report adds ".PDF" when missing.
    const bool ok = r.GeraPDF(sCaminho);
    m_erro = r.Erro();
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
