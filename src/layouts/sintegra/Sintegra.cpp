#include "layouts/sintegra/Sintegra.h"

#include "core/Texto.h"

namespace Sintegra {

namespace {

qint64 arredonda(TDec4 v, qint64 divisor)
{
    const qint64 a = v < 0 ? -v : v;
    const qint64 r = (a + divisor / 2) / divisor;
    return v < 0 ? -r : r;
}

// One record built field by field; a number too long for its field is told, not cut.
class TRegistro {
public:
    TRegistro(QString sTipo, QList<TProblema>& problemas) : m_tipo(std::move(sTipo)), m_linha(m_tipo), m_problemas(problemas) {}
    TRegistro& N(const char* campo, const QString& v, int w)
    {
        const QString f = Fmt(v, 'N', w);
        if (f.size() > w) {
            m_ok = false;
            m_problemas << TProblema{QStringLiteral("REGISTRO ") + m_tipo, QString::fromUtf8(campo),
                                     QStringLiteral("O valor %1 não cabe nas %2 posições do campo.").arg(f).arg(w)};
        }
        m_linha += f.left(w);
        return *this;
    }
    TRegistro& X(const QString& v, int w)
    {
        m_linha += Fmt(v, 'X', w);
        return *this;
    }
    TRegistro& Fixo(const QString& v)
    {
        m_linha += v;
        return *this;
    }
    // The record when every field fitted.
    bool Escreve(QStringList& linhas) const
    {
        if (m_ok)
            linhas << m_linha;
        return m_ok;
    }

private:
    QString m_tipo, m_linha;
    QList<TProblema>& m_problemas;
    bool m_ok = true;
};

QString inteiro(qint64 i)
{
    return QString::number(i);
}

// Record 54: one line per item of the note, in the XML's order.
void registros54(const TNotaSintegra& n, TArquivoSintegra& a)
{
    for (const TItemSintegra& i : n.itens)
        TRegistro(QStringLiteral("54"), a.problemas)
            .N("CNPJ", n.sCnpj, 14).N("Modelo", inteiro(n.iModelo), 2).X(inteiro(n.iSerie), 3)
            .N("Número", inteiro(n.iNumero), 6).X(i.sCfop, 4).Fixo(i.sSituacao.leftJustified(3, QLatin1Char(' '), true))
            .N("Número do item", inteiro(i.nItem), 3).X(i.sCodProd, 14).N("Quantidade", Milesimos(i.qTrib), 11)
            .N("Valor do produto", Centesimos(i.vProd), 12).N("Desconto", Centesimos(i.vDesc), 12)
            .N("Base de cálculo do ICMS", Centesimos(i.bSimples ? 0 : i.vBC), 12)
            .N("Base de cálculo do ICMS ST", Centesimos(i.vBCST), 12).N("Valor do IPI", Centesimos(i.vIPI), 12)
            .N("Alíquota", Centesimos(i.pICMS), 4)
            .Escreve(a.linhas);
}

// Record 53: the ST the note charges (retained by the issuer), one line per CFOP that carries it;
// an item of ST retained before (CST 60) charges none here and has no line.
void registros53(const TNotaSintegra& n, const QString& sIE, TArquivoSintegra& a)
{
    QStringList cfops;
    for (const TItemSintegra& j : n.itens) {
        if (cfops.contains(j.sCfop))
            continue;
        cfops << j.sCfop;
        TDec4 base = 0, retido = 0, despesas = 0;
        for (const TItemSintegra& i : n.itens)
            if (i.sCfop == j.sCfop && i.vICMSST > 0) {
                base += i.vBCST;
                retido += i.vICMSST;
                despesas += i.vFrete + i.vSeg + i.vOutro;
            }
        if (retido <= 0)
            continue;
        TRegistro(QStringLiteral("53"), a.problemas)
            .N("CNPJ", n.sCnpj, 14).X(sIE, 14).Fixo(Data(n.dEmi)).X(n.sUF, 2).N("Modelo", inteiro(n.iModelo), 2)
            .X(inteiro(n.iSerie), 3).N("Número", inteiro(n.iNumero), 6).X(j.sCfop, 4)
            .Fixo(n.bEmitida ? QStringLiteral("P") : QStringLiteral("T")).N("Base de cálculo do ICMS ST", Centesimos(base), 13)
            .N("ICMS retido", Centesimos(retido), 13).N("Despesas acessórias", Centesimos(despesas), 13)
            .Fixo(n.sSituacao.left(1).leftJustified(1)).X(QString(), 1).X(QString(), 29)
            .Escreve(a.linhas);
    }
}

QString ieDaNota(const TNotaSintegra& n)
{
    return n.sCnpj.trimmed().size() == 14 && !n.sIE.trimmed().isEmpty() ? n.sIE : QStringLiteral("ISENTO");
}

} // namespace

namespace {

// Most fields are digits already, or plain upper-case text: they need no cleaning.
bool limpoJa(const QString& s, bool bNumero)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (!bNumero && ((u >= 'A' && u <= 'Z') || u == ' '));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

QString Fmt(const QString& sTexto, char cTipo, int iTamanho)
{
    if (limpoJa(sTexto, cTipo == 'N') && !sTexto.startsWith(QLatin1Char(' ')) && !sTexto.endsWith(QLatin1Char(' '))) {
        if (cTipo == 'N')
            return sTexto.size() < iTamanho ? QString(iTamanho - sTexto.size(), QLatin1Char('0')) + sTexto : sTexto;
        return sTexto.leftJustified(iTamanho, QLatin1Char(' '), true);
    }
    QString t = sTexto;
    if (cTipo == 'N') {
        t.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
        t = Texto::LimpaString(Texto::LimpaLetras(t)).trimmed();
        if (t.size() < iTamanho)
            t = QString(iTamanho - t.size(), QLatin1Char('0')) + t;
        return t;
    }
    t = Texto::LimpaString(Texto::RemoveAcentos(t).toUpper());
    // A control character would shift every field after it.
    QString r;
    r.reserve(t.size());
    for (QChar c : t)
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            r += c;
    r = r.trimmed();
    return r.leftJustified(iTamanho, QLatin1Char(' '), true);
}

QString Centesimos(TDec4 v)
{
    return inteiro(arredonda(v, 100));
}

QString Milesimos(TDec4 v)
{
    return inteiro(arredonda(v, 10));
}

QString Data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char('0'));
}

QString Registro90(const QStringList& linhas, const TEmpresaSintegra& e)
{
    QString r = QStringLiteral("90") + Fmt(e.sCnpj, 'N', 14).left(14) + Fmt(e.sIE, 'X', 14);
    for (const char* tipo : {"50", "53", "54", "74", "75"}) {
        int n = 0;
        for (const QString& l : linhas)
            if (l.startsWith(QLatin1String(tipo)))
                ++n;
        if (n > 0)
            r += QLatin1String(tipo) + Fmt(inteiro(n), 'N', 8);
    }
    r += QStringLiteral("99") + Fmt(inteiro(linhas.size() + 1), 'N', 8);
    return r.leftJustified(125, QLatin1Char(' '), true) + QLatin1Char('1');
}

void GerarReg60(const TSnapshotSintegra& s, TArquivoSintegra& a, const std::function<void(const QString&)>& progresso)
{
    if (progresso)
        progresso(QStringLiteral("Gerando REGISTRO 60 - NFC-E"));
    for (const TNotaSintegra& n : s.nfce)
        registros54(n, a);
}

QList<TProblema> CnpjsAlfanumericos(const TSnapshotSintegra& s)
{
    // What a document would carry: a number with letters only when it is an alphanumeric CNPJ.
    const auto comLetras = [](const QString& sCnpj) {
        const QString n = Texto::NumeroCnpjCpf(sCnpj);
        return !n.isEmpty() && !Texto::SoDigitos(n);
    };
    const QString sLeiaute = QStringLiteral("O leiaute do SINTEGRA só aceita números no CNPJ.");
    QList<TProblema> r;
    if (comLetras(s.empresa.sCnpj))
        r << TProblema{QStringLiteral("CAD. EMPRESA"), QStringLiteral("CNPJ"),
                       QStringLiteral("O CNPJ alfanumérico %1 da empresa %2 não pode ser escrito no arquivo. ")
                               .arg(Texto::ColocaMascaraCPFCNPJ(Texto::NumeroCnpjCpf(s.empresa.sCnpj)), s.empresa.sRazao.trimmed()) +
                           sLeiaute};
    for (const QList<TNotaSintegra>* lista : {&s.notas, &s.nfce})
        for (const TNotaSintegra& n : *lista)
            if (comLetras(n.sCnpj))
                r << TProblema{n.bEmitida ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"), QStringLiteral("CNPJ"),
                               QStringLiteral("O CNPJ alfanumérico %1 de %2 (%3 número %4) não pode ser escrito no arquivo. ")
                                       .arg(Texto::ColocaMascaraCPFCNPJ(Texto::NumeroCnpjCpf(n.sCnpj)), n.sNome.trimmed(),
                                            n.iModelo == 65 ? QStringLiteral("NFC-e") : QStringLiteral("NF-e"))
                                       .arg(n.iNumero) +
                                   sLeiaute};
    return r;
}

TArquivoSintegra Gera(const TSnapshotSintegra& s, const std::function<void(const QString&)>& progresso)
{
    const auto avisa = [&](const char* texto) {
        if (progresso)
            progresso(QString::fromUtf8(texto));
    };
    TArquivoSintegra a;
    // A wrong number in the book is worse than no book: nothing is written.
    a.problemas = CnpjsAlfanumericos(s);
    if (!a.problemas.isEmpty()) {
        a.bRecusado = true;
        return a;
    }
    QStringList& L = a.linhas;
    QList<TProblema>& P = a.problemas;
    const TConfigSintegra& c = s.cfg;
    const TEmpresaSintegra& e = s.empresa;
    if (c.bReg10) {
        avisa("Gerando REGISTRO 10 - MESTRE DO ESTABELECIMENTO");
        TRegistro(QStringLiteral("10"), P)
            .N("CNPJ", e.sCnpj, 14).X(e.sIE, 14).X(e.sRazao, 35).X(e.sCid, 30).X(e.sUF, 2).N("Fax", e.sTel, 10)
            .Fixo(Data(c.dIni)).Fixo(Data(c.dFim)).Fixo(inteiro(c.iConvenio + 1)).Fixo(inteiro(c.iNatureza + 1))
            .Fixo(inteiro(c.iFinalidade + 1))
            .Escreve(L);
        avisa("Gerando REGISTRO 11 - DADOS COMPLEMENTARES DO INFORMANTE");
        TRegistro(QStringLiteral("11"), P)
            .X(e.sEnd, 34).N("Número", e.sNum, 5).X(e.sCmpl, 22).X(e.sBai, 15).N("CEP", e.sCep, 8).X(c.sContato, 28)
            .N("Telefone", c.sTelContato, 12)
            .Escreve(L);
    }
    if (c.bReg50) {
        avisa("Gerando REGISTRO 50 - NOTAS FISCAIS DE COMPRAS E VENDAS");
        for (const TNotaSintegra& n : s.notas) {
            const QString ie = ieDaNota(n);
            QStringList pares;
            for (const TItemSintegra& j : n.itens) {
                const QString par = j.sCfop + QLatin1Char('|') + Centesimos(j.pICMS);
                if (pares.contains(par))
                    continue;
                pares << par;
                TDec4 total = 0, base = 0, icms = 0, outras = 0;
                for (const TItemSintegra& i : n.itens) {
                    if (i.sCfop != j.sCfop || Centesimos(i.pICMS) != Centesimos(j.pICMS))
                        continue;
                    total += i.vProd + i.vFrete + i.vSeg + i.vOutro + i.vICMSST + i.vIPI - i.vDesc;
                    if (i.bSimples) {
                        base = icms = 0;
                        outras = total;
                    } else {
                        base += i.vBC;
                        icms += i.vICMS;
                        outras += i.vOutro;
                    }
                }
                TRegistro(QStringLiteral("50"), P)
                    .N("CNPJ", n.sCnpj, 14).X(ie, 14).Fixo(Data(n.dEmi)).X(n.sUF, 2).N("Modelo", inteiro(n.iModelo), 2)
                    .X(inteiro(n.iSerie), 3).N("Número", inteiro(n.iNumero), 6).X(j.sCfop, 4)
                    .Fixo(n.bEmitida ? QStringLiteral("P") : QStringLiteral("T")).N("Valor total", Centesimos(total), 13)
                    .N("Base de cálculo do ICMS", Centesimos(base), 13).N("Valor do ICMS", Centesimos(icms), 13)
                    .N("Isenta ou não tributada", QStringLiteral("0"), 13).N("Outras", Centesimos(outras), 13)
                    .N("Alíquota", Centesimos(j.pICMS), 4).Fixo(n.sSituacao.left(1))
                    .Escreve(L);
            }
        }
        // The voided numbers: the authority's inutilização leaves a gap in the company's own series
        // that the file must account for as cancelled.
        for (const TInutilizacaoSintegra& v : s.inutilizacoes)
            for (qint64 n = v.iIni; n <= v.iFim; ++n)
                TRegistro(QStringLiteral("50"), P)
                    .N("CNPJ", e.sCnpj, 14).X(e.sIE, 14).Fixo(Data(v.dData)).X(e.sUF, 2).N("Modelo", inteiro(v.iModelo), 2)
                    .X(inteiro(v.iSerie), 3).N("Número", inteiro(n), 6).X(QStringLiteral("0000"), 4).Fixo(QStringLiteral("P"))
                    .N("Valor total", QStringLiteral("0"), 13).N("Base de cálculo do ICMS", QStringLiteral("0"), 13)
                    .N("Valor do ICMS", QStringLiteral("0"), 13).N("Isenta ou não tributada", QStringLiteral("0"), 13)
                    .N("Outras", QStringLiteral("0"), 13).N("Alíquota", QStringLiteral("0"), 4).Fixo(QStringLiteral("S"))
                    .Escreve(L);
        avisa("Gerando REGISTRO 53 - SUBSTITUIÇÃO TRIBUTÁRIA");
        for (const TNotaSintegra& n : s.notas)
            registros53(n, ieDaNota(n), a);
        avisa("Gerando REGISTRO 54 - PRODUTOS DAS NOTAS FISCAIS DE COMPRAS E VENDAS");
        for (const TNotaSintegra& n : s.notas)
            registros54(n, a);
    }
    if (c.bReg74 || c.bReg74Movimentados)
        avisa("Gerando REGISTRO 74 - INVENTARIO");
    if (c.bReg74 || c.bReg74Movimentados)
        for (const TProdutoSintegra& p : s.inventario74)
            TRegistro(QStringLiteral("74"), P)
                .Fixo(Data(c.dFim)).X(inteiro(p.iCodEst), 14).N("Quantidade", Milesimos(p.qtd), 13)
                .N("Valor", Centesimos(p.qtd * p.valorCompra / 10000), 13).X(QStringLiteral("1"), 1)
                .N("CNPJ do possuidor", QStringLiteral("0"), 14).X(QString(), 14).X(QString(), 2).X(QString(), 45)
                .Escreve(L);
    if (c.bReg75)
        avisa("Gerando REGISTRO 75 - CÓDIGO DE PRODUTO OU SERVIÇO");
    if (c.bReg75)
        for (const TProdutoSintegra& p : s.produtos75)
            TRegistro(QStringLiteral("75"), P)
                .Fixo(Data(c.dIni)).Fixo(Data(c.dFim)).X(inteiro(p.iCodEst), 14).X(p.sNcm, 8).X(p.sDescricao, 53)
                .X(p.sUnid, 6).N("Alíquota do IPI", QStringLiteral("0"), 5).N("Alíquota do ICMS", Centesimos(p.pIcms), 4)
                .N("Redução da base", QStringLiteral("0"), 5).N("Base de cálculo do ICMS ST", QStringLiteral("0"), 13)
                .Escreve(L);
    if (c.bReg90) {
        avisa("Gerando REGISTRO 90 - TOTALIZAÇÃO DO ARQUIVO");
        L << Registro90(L, e);
    }
    return a;
}

} // namespace Sintegra
