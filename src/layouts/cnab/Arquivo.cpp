#include "layouts/cnab/Arquivo.h"

#include "core/Utf8.h"

#include "core/Codificacao.h"
#include "layouts/boleto/BancoBase.h"
#include "layouts/cnab/Bancos.h"
#include "layouts/cnab/Liquidacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace cnab_arquivo {

void acrescenta(QStringList& destino, const QStringList& registros, int iLargura, const QString& sBanco)
{
    for (const QString& r : registros) {
        if (r.size() != iLargura)
            throw TErroBoleto(s("Registro de %1 posições em vez de %2 na remessa do banco %3.")
                                  .arg(r.size())
                                  .arg(iLargura)
                                  .arg(sBanco));
        destino << r;
    }
}

[[noreturn]] void campoInvalido(int iLinha, const Cnab::TCampo& c, const QString& v)
{
    throw TErroBoleto(s("Linha %1 do arquivo de retorno: o campo \"%2\" (posições %3 a %4) não é válido: \"%5\".")
                          .arg(iLinha)
                          .arg(c.nome)
                          .arg(c.ini)
                          .arg(c.ini + c.tam - 1)
                          .arg(v));
}

// A return record's field into the title, by its name; fields of other names are not read.
void leCampo(TZvTitulo& t, const Cnab::TCampo& c, const QString& v, int iLinha)
{
    using Cnab::TFormato;
    QDate data;
    qint64 numero = 0;
    if (Cnab::EData(c.formato)) {
        data = Cnab::DataDoRetorno(v, c.formato);
        // zeros or blanks: no date (a title the bank did not credit leaves its credit date so)
        if (!data.isValid() && v != QString(c.tam, QLatin1Char('0')) && !v.trimmed().isEmpty())
            campoInvalido(iLinha, c, v);
    } else if (c.formato == TFormato::N) {
        bool ok = false;
        numero = v.trimmed().isEmpty() ? 0 : v.toLongLong(&ok);
        if (!v.trimmed().isEmpty() && (!ok || Cnab::Digitos(v) != v))
            campoInvalido(iLinha, c, v);
    }
    const QString& n = c.nome;
    if (n == QStringLiteral("Nosso número")) {
        QString d = Cnab::Digitos(v);
        while (d.startsWith(QLatin1Char('0')))
            d.remove(0, 1);
        try {
            t.setNossoNumero(d);
        } catch (const TErroBoleto&) {
            campoInvalido(iLinha, c, v);
        }
    } else if (n == QStringLiteral("Carteira")) {
        t.setCarteira(v.trimmed());
    } else if (n == QStringLiteral("Código de ocorrência")) {
        t.OcorrenciaRetorno = v;
    } else if (n == QStringLiteral("Data de ocorrência")) {
        t.DataOcorrencia = data;
    } else if (n == QStringLiteral("Data de crédito")) {
        t.DataCredito = data;
    } else if (n == QStringLiteral("Vencimento")) {
        t.Vencimento = data;
    } else if (n == QStringLiteral("Valor do título")) {
        t.ValorDocumento = TMoeda::DeCentavos(numero);
    } else if (n == QStringLiteral("Valor pago")) {
        t.ValorPago = TMoeda::DeCentavos(numero);
    } else if (n == QStringLiteral("Número do documento")) {
        t.NumeroDocumento = v.trimmed();
    } else if (n == QStringLiteral("Seu número")) {
        t.SeuNumero = v.trimmed();
    } else if (n == QStringLiteral("Banco recebedor")) {
        bool ok = false;
        const int iBanco = v.trimmed().toInt(&ok);
        t.Liquidacao.Banco = !ok ? -1 : iBanco == 0 ? t.DUDuRozide().Banco.Numero() : iBanco;
    } else if (n == QStringLiteral("Agência recebedora")) {
        t.Liquidacao.Agencia = v;
    } else {
        static const QHash<QString, TMoeda TZvTitulo::*> kValores = {
            {QStringLiteral("Valor do IOF"), &TZvTitulo::ValorIOF},
            {QStringLiteral("Valor do abatimento"), &TZvTitulo::ValorAbatimento},
            {QStringLiteral("Valor do desconto"), &TZvTitulo::ValorDesconto},
            {QStringLiteral("Valor dos juros"), &TZvTitulo::ValorMoraJuros},
            {QStringLiteral("Valor recebido"), &TZvTitulo::ValorRecebido},
            {QStringLiteral("Outros créditos"), &TZvTitulo::ValorOutrosCreditos},
            {QStringLiteral("Tarifa de cobrança"), &TZvTitulo::ValorDespesaCobranca},
            {QStringLiteral("Outras despesas"), &TZvTitulo::ValorOutrasDespesas}};
        if (const auto it = kValores.constFind(n); it != kValores.constEnd())
            t.*(it.value()) = TMoeda::DeCentavos(numero);
    }
}

// The reasons of a record, described by the bank under the title's occurrence, and what else the
// bank reads of it.
void leMotivos(TZvTitulo& t, const Cnab::TLayoutCnab& layout, const Cnab::TRegistro& r, const QString& l, bool b400)
{
    int iOcorrencia = t.OcorrenciaRetorno.trimmed().toInt();
    if (const Cnab::TCampo* c = Cnab::CampoDe(r, QStringLiteral("Ocorrência do motivo")))
        iOcorrencia = l.mid(c->ini - 1, c->tam).toInt();
    for (const Cnab::TCampo& c : r.campos) {
        if (c.nome != QStringLiteral("Motivo de rejeição"))
            continue;
        const QString v = l.mid(c.ini - 1, c.tam);
        if (Cnab::Digitos(v).toLongLong() == 0 || !layout.TemMotivo(iOcorrencia, b400))
            continue;
        t.MotivoRejeicaoComando << v;
        t.DescricaoMotivoRejeicaoComando << layout.TextoMotivo(iOcorrencia, v.trimmed().toInt(), b400);
    }
    layout.CompletaTitulo(t, l, b400);
}

std::vector<std::unique_ptr<TZvTitulo>> leTitulos(TDUDuRozide& boleto, const QStringList& linhas, const QString& sNome,
                                                  const QString& sCarteira)
{
    const bool b400 = boleto.LayoutRemessa == TZvLayoutRemessa::c400;
    const Cnab::TLayoutCnab* layout = Cnab::LayoutDoBanco(boleto.Banco.TipoCobranca());
    const QList<Cnab::TRegistroRetorno> registros =
        layout ? layout->RetornoDoArquivo(linhas, b400) : QList<Cnab::TRegistroRetorno>();
    if (registros.isEmpty())
        throw boleto.Banco.BancoClass().NaoImplementada(b400 ? QStringLiteral("LerRetorno400") : QStringLiteral("LerRetorno240"));
    const int iLargura = b400 ? 400 : 240;
    std::vector<std::unique_ptr<TZvTitulo>> titulos;
    bool bPassaTitulo = false; // the records of a title the bank says is none
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas.at(i);
        if (l.size() != iLargura)
            throw TErroBoleto(s("A linha %1 do arquivo de retorno %2 tem %3 posições em vez de %4.")
                                  .arg(i + 1)
                                  .arg(sNome)
                                  .arg(l.size())
                                  .arg(iLargura));
        for (const Cnab::TRegistroRetorno& rr : registros) {
            if (l.mid(rr.iPos - 1, rr.sMarca.size()) != rr.sMarca)
                continue;
            if (rr.bInicia)
                bPassaTitulo = layout->SemTitulo(l, b400);
            if (bPassaTitulo)
                break;
            if (rr.bInicia) {
                titulos.push_back(std::make_unique<TZvTitulo>(boleto));
                if (!sCarteira.isEmpty())
                    titulos.back()->setCarteira(sCarteira);
            } else if (titulos.empty())
                throw TErroBoleto(s("A linha %1 do arquivo de retorno %2 (%3) não tem o registro do título antes dela.")
                                      .arg(i + 1)
                                      .arg(sNome, rr.registro.nome));
            // the wallet before the our-number, whose size may depend on it
            for (const bool bCarteira : {true, false})
                for (const Cnab::TCampo& c : rr.registro.campos)
                    if ((c.nome == QStringLiteral("Carteira")) == bCarteira)
                        leCampo(*titulos.back(), c, l.mid(c.ini - 1, c.tam), i + 1);
            if (layout->Ocorrencias(b400) && Cnab::CampoDe(rr.registro, QStringLiteral("Código de ocorrência")))
                titulos.back()->OcorrenciaOriginal =
                    Cnab::CodOcorrenciaToTipo(boleto, titulos.back()->OcorrenciaRetorno.trimmed().toInt());
            leMotivos(*titulos.back(), *layout, rr.registro, l, b400);
            break;
        }
    }
    return titulos;
}

QString semZerosAEsquerda(const QString& v)
{
    QString d = Cnab::Digitos(v);
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}

// The file's beneficiary against the component's; a field the bank left blank tells nothing.
void confereCedente(const TDUDuRozide& b, const Cnab::TLayoutCnab& layout, const QStringList& linhas, bool b400)
{
    const TZvCedente& ced = b.Cedente;
    bool bCnpj = false, bConta = false;
    for (const Cnab::TCedenteNoRetorno& c : layout.CedenteNoRetorno(b400)) {
        const QString l = linhas.value(c.iLinha);
        // the line after the header names the beneficiary only as a CNAB 400 detail or a CNAB 240
        // batch header
        if (c.iLinha == 1 && l.mid(b400 ? 0 : 7, 1) != QStringLiteral("1"))
            continue;
        for (const Cnab::TCampo& f : c.campos) {
            const QString v = semZerosAEsquerda(l.mid(f.ini - 1, f.tam));
            if (v.isEmpty())
                continue;
            if (f.nome == QStringLiteral("CNPJ/CPF")) {
                bCnpj = bCnpj || v != semZerosAEsquerda(ced.CNPJCPF());
                continue;
            }
            const bool bAgencia = f.nome == QStringLiteral("Agência");
            const QString nosso = bAgencia ? ced.Agencia() : f.nome == QStringLiteral("Conta") ? ced.Conta() : ced.CodigoCedente;
            const QString digito = bAgencia ? ced.AgenciaDigito : ced.ContaDigito;
            bConta = bConta || (v != semZerosAEsquerda(nosso) && v != semZerosAEsquerda(nosso + digito));
        }
    }
    if (bCnpj)
        throw TErroBoleto(s("CNPJ\\CPF do arquivo inválido"));
    if (bConta)
        throw TErroBoleto(s("Agencia\\Conta do arquivo inválido"));
}

} // namespace cnab_arquivo

const Cnab::TLayoutCnab* Cnab::LayoutDoBanco(TZvTipoCobranca t)
{
    switch (t) {
    case TZvTipoCobranca::cobItau: return &LayoutItau();
    case TZvTipoCobranca::cobBradesco: return &LayoutBradesco();
    case TZvTipoCobranca::cobBancoDoBrasil: return &LayoutBrasil();
    case TZvTipoCobranca::cobCaixaEconomica: return &LayoutCaixa();
    case TZvTipoCobranca::cobCaixaSicob: return &LayoutCaixaSicob();
    case TZvTipoCobranca::cobSantander: return &LayoutSantander();
    case TZvTipoCobranca::cobSicred: return &LayoutSicredi();
    case TZvTipoCobranca::cobBancoob: return &LayoutBancoob();
    case TZvTipoCobranca::cobHSBC: return &LayoutHSBC();
    case TZvTipoCobranca::cobBancoDoNordeste: return &LayoutNordeste();
    case TZvTipoCobranca::cobBicBanco: return &LayoutBic();
    case TZvTipoCobranca::cobBradescoSICOOB: return &LayoutBradescoSicoob();
    case TZvTipoCobranca::cobBancoSafra: return &LayoutSafra();
    case TZvTipoCobranca::cobSafraBradesco: return &LayoutSafraBradesco();
    // the periphery banks the windows do not offer
    case TZvTipoCobranca::cobBancoCECRED: return &LayoutCecred();
    case TZvTipoCobranca::cobBancoMercantil: return &LayoutMercantil();
    case TZvTipoCobranca::cobBRB: return &LayoutBRB();
    case TZvTipoCobranca::cobBancoDaAmazonia: return &LayoutAmazonia();
    case TZvTipoCobranca::cobBanestes: return &LayoutBanestes();
    case TZvTipoCobranca::cobBanrisul: return &LayoutBanrisul();
    default: return nullptr;
    }
}

namespace cnab_arquivo {

// The file's records; with bEnsaioCnpj a dry run whose records judge the CPF/CNPJ fields alone.
QStringList registros(const TDUDuRozide& boleto, int iNumRemessa, bool bEnsaioCnpj)
{
    using namespace Cnab;
    if (boleto.ListadeBoletos.Count() == 0)
        throw TErroBoleto(s("Lista de Boletos está vazia"));
    boleto.ChecarDadosObrigatorios();
    const TLayoutCnab* layout = LayoutDoBanco(boleto.Banco.TipoCobranca());
    const bool b400 = boleto.LayoutRemessa == TZvLayoutRemessa::c400;
    if (!layout || (b400 ? !layout->Tem400() : !layout->Tem240()))
        throw boleto.Banco.BancoClass().NaoImplementada(b400 ? QStringLiteral("GerarRemessa400") : QStringLiteral("GerarRemessa240"));
    const int iLargura = b400 ? 400 : 240;
    const QString sBanco = boleto.Banco.Nome();

    TContexto c{boleto, nullptr, 0, 0, boleto.ListadeBoletos.Count(), iNumRemessa, boleto.AgoraOuRelogio(), bEnsaioCnpj};
    QStringList linhas;
    cnab_arquivo::acrescenta(linhas, b400 ? layout->Header400(c) : layout->Header240(c), b400 ? layout->LarguraHeader400() : 240, sBanco);
    for (int i = 0; i < boleto.ListadeBoletos.Count(); ++i) {
        c.titulo = &boleto.ListadeBoletos[i];
        c.iTitulo = i;
        c.iLinhas = int(linhas.size());
        cnab_arquivo::acrescenta(linhas, b400 ? layout->Detalhe400(c) : layout->Detalhe240(c), iLargura, sBanco);
    }
    c.titulo = nullptr;
    c.iLinhas = int(linhas.size());
    cnab_arquivo::acrescenta(linhas, b400 ? layout->Trailer400(c) : layout->Trailer240(c), iLargura, sBanco);
    return linhas;
}

} // namespace cnab_arquivo

QStringList Cnab::Registros(const TDUDuRozide& boleto, int iNumRemessa) { return cnab_arquivo::registros(boleto, iNumRemessa, false); }

QString Cnab::RecusaCnpjComLetras(const TDUDuRozide& boleto)
{
    bool bLetras = ComLetras(boleto.Cedente.CNPJCPF());
    for (int i = 0; i < boleto.ListadeBoletos.Count() && !bLetras; ++i)
        bLetras = ComLetras(boleto.ListadeBoletos[i].Sacado.CNPJCPF) || ComLetras(boleto.ListadeBoletos[i].Sacado.SacadoAvalista.CNPJCPF);
    if (!bLetras)
        return QString();
    try {
        cnab_arquivo::registros(boleto, 1, true);
    } catch (const TErroCnpjComLetras& e) {
        return e.Mensagem();
    } catch (const std::exception&) {
        // any other refusal is the remittance's own check to tell, when it is made
    }
    return QString();
}

QString Cnab::GerarRemessa(const TDUDuRozide& boleto, int iNumRemessa)
{
    if (boleto.ListadeBoletos.Count() == 0)
        throw TErroBoleto(s("Lista de Boletos está vazia"));
    boleto.ChecarDadosObrigatorios();
    const QString pasta = boleto.DirArqRemessa;
    if (!QDir().mkpath(pasta) || !QFileInfo(pasta).isDir())
        throw TErroBoleto(s("Diretório inválido:") + QStringLiteral("\r\n") + pasta);
    const QString nome = boleto.NomeArqRemessa.isEmpty() ? boleto.Banco.CalcularNomeArquivoRemessa()
                                                         : QDir(pasta).filePath(boleto.NomeArqRemessa);
    const QStringList linhas = Registros(boleto, iNumRemessa);
    QByteArray bytes;
    bytes.reserve(linhas.size() * 402);
    for (const QString& l : linhas) {
        Codificacao::AcrescentaWindows1252(bytes, l);
        bytes += "\r\n";
    }
    QSaveFile f(nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw TErroBoleto(s("Não foi possível gravar o arquivo de remessa: ") + nome);
    return nome;
}

QStringList Cnab::LeLinhasRetorno(const TDUDuRozide& boleto, QString& sNome)
{
    if (boleto.NomeArqRetorno.isEmpty())
        throw TErroBoleto(s("NomeArqRetorno deve ser informado."));
    sNome = QFileInfo::exists(boleto.NomeArqRetorno) ? boleto.NomeArqRetorno
                                                     : QDir(boleto.DirArqRetorno).filePath(boleto.NomeArqRetorno);
    QFile f(sNome);
    if (!f.open(QIODevice::ReadOnly))
        throw TErroBoleto(s("Arquivo não encontrado:") + QStringLiteral("\r\n") + sNome);
    return LinhasDoArquivo(f.readAll());
}

QStringList Cnab::LinhasDoArquivo(QByteArray bytes)
{
    while (!bytes.isEmpty() && (bytes.endsWith('\x1a') || bytes.endsWith('\n') || bytes.endsWith('\r')))
        bytes.chop(1);
    QStringList linhas;
    if (bytes.isEmpty())
        return linhas;
    qsizetype ini = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes.at(i) != '\r' && bytes.at(i) != '\n')
            continue;
        linhas << Codificacao::DeWindows1252(bytes.mid(ini, i - ini));
        if (i + 1 < bytes.size() && bytes.at(i) == '\r' && bytes.at(i + 1) == '\n')
            ++i;
        ini = i + 1;
    }
    return linhas;
}

namespace cnab_arquivo {

bool doNossoNumero(const Cnab::TCampo& c) { return c.nome.contains(QStringLiteral("nosso número"), Qt::CaseInsensitive); }
bool digitoDoNossoNumero(const Cnab::TCampo& c) { return c.nome == QStringLiteral("Dígito do nosso número"); }

} // namespace cnab_arquivo

Cnab::TNossoNumeroRetorno Cnab::NossoNumeroDoRetorno(const TRegistro& r, const QString& sLinha)
{
    TNossoNumeroRetorno n;
    for (const TCampo& c : r.campos) { // the record's fields are in position order
        if (cnab_arquivo::digitoDoNossoNumero(c))
            n.sDigito = sLinha.mid(c.ini - 1, c.tam).trimmed();
        else if (cnab_arquivo::doNossoNumero(c))
            n.sNumero += sLinha.mid(c.ini - 1, c.tam);
    }
    return n;
}

QList<Cnab::TCampo> Cnab::CamposNossoNumero(const TLayoutCnab& layout, bool b400)
{
    for (const TRegistroRetorno& rr : b400 ? layout.Retorno400() : layout.Retorno240()) {
        if (!rr.bInicia || !CampoDe(rr.registro, QStringLiteral("Nosso número")))
            continue;
        QList<TCampo> campos;
        for (const TCampo& c : rr.registro.campos)
            if (cnab_arquivo::doNossoNumero(c))
                campos << c;
        return campos;
    }
    return {};
}

TZvLayoutRemessa Cnab::IdentificaRetorno(TDUDuRozide& boleto, const QStringList& linhas, const QString& sNome,
                                          bool bLeCedente)
{
    const QString crlf = QStringLiteral("\r\n");
    if (linhas.isEmpty())
        throw TErroBoleto(s("O Arquivo de Retorno:") + crlf + sNome + crlf + s("está vazio.") + crlf +
                          s(" Não há dados para processar"));
    const QString& p = linhas.first();
    TZvLayoutRemessa layout;
    QString sBanco;
    if (p.size() == 240) {
        if (p.at(142) != QLatin1Char('2'))
            throw TErroBoleto(sNome + crlf + s("Não é um arquivo de Retorno de cobrança com layout CNAB240") + crlf + PorQueNaoERetorno(p));
        sBanco = p.left(3);
        layout = TZvLayoutRemessa::c240;
    } else if (p.size() == 400) {
        if (!p.startsWith(QStringLiteral("02RETORNO")))
            throw TErroBoleto(sNome + crlf + s("Não é um arquivo de Retorno de cobrança com layout CNAB400"));
        sBanco = p.mid(76, 3);
        layout = TZvLayoutRemessa::c400;
    } else {
        throw TErroBoleto(sNome + crlf + s("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400") + crlf + PorQueNaoERetorno(p));
    }
    // Banespa's numbers, now Santander's own files
    if (sBanco == QStringLiteral("353") || sBanco == QStringLiteral("008"))
        sBanco = QStringLiteral("033");
    const TLayoutCnab* proprio = LayoutDoBanco(boleto.Banco.TipoCobranca());
    const int iBanco = proprio ? proprio->BancoDoRetorno(boleto) : boleto.Banco.Numero();
    if (sBanco != QString::number(iBanco).rightJustified(3, QLatin1Char('0'))) {
        if (!bLeCedente)
            throw TErroBoleto(s("Arquivo de retorno de banco diferente do Cedente"));
        boleto.Banco.setTipoCobranca(TDUDuRozide::GetTipoCobranca(sBanco.toInt()));
    }
    boleto.LayoutRemessa = layout;
    return layout;
}

void Cnab::LerRetorno(TDUDuRozide& boleto, bool bLeCedente, const QString& sCarteira)
{
    QString sNome;
    const QStringList linhas = LeLinhasRetorno(boleto, sNome);
    const TZvTipoCobranca tipo = boleto.Banco.TipoCobranca();
    const TZvLayoutRemessa largura = boleto.LayoutRemessa;
    std::vector<std::unique_ptr<TZvTitulo>> titulos;
    try {
        IdentificaRetorno(boleto, linhas, sNome, bLeCedente);
        const Cnab::TLayoutCnab* layout = LayoutDoBanco(boleto.Banco.TipoCobranca());
        if (layout)
            layout->ConfereArquivo(boleto, linhas, sNome, boleto.LayoutRemessa == TZvLayoutRemessa::c400);
        if (layout && !bLeCedente)
            cnab_arquivo::confereCedente(boleto, *layout, linhas, boleto.LayoutRemessa == TZvLayoutRemessa::c400);
        titulos = cnab_arquivo::leTitulos(boleto, linhas, sNome, sCarteira);
    } catch (...) {
        if (boleto.Banco.TipoCobranca() != tipo)
            boleto.Banco.setTipoCobranca(tipo);
        boleto.LayoutRemessa = largura;
        throw;
    }
    if (const Cnab::TLayoutCnab* layout = LayoutDoBanco(boleto.Banco.TipoCobranca()))
        layout->LeCabecalho(boleto, linhas, boleto.LayoutRemessa == TZvLayoutRemessa::c400, bLeCedente);
    boleto.ListadeBoletos.Clear();
    for (auto& t : titulos)
        boleto.ListadeBoletos.Add(std::move(t));
}

QDate Cnab::DataDoRetorno(const QString& v, TFormato f)
{
    if (v.size() != FormatoData(f).size() || Digitos(v).toLongLong() == 0)
        return {};
    QDate d = QDate::fromString(v, FormatoData(f));
    if (d.isValid() && f == TFormato::D6)
        d = d.addYears(100); // two-digit years are of this century
    return d;
}

QString Cnab::TextoDaTabela(const QHash<int, QString>& comum, const QHash<int, QString>& doLayout, int iCodigo)
{
    return doLayout.value(iCodigo, comum.value(iCodigo));
}

QString Cnab::DescricaoOcorrencia(const TDUDuRozide& boleto, const QString& sCodigo)
{
    bool ok = false;
    const int iCodigo = sCodigo.trimmed().toInt(&ok);
    const TLayoutCnab* layout = LayoutDoBanco(boleto.Banco.TipoCobranca());
    const QString texto =
        ok && layout ? layout->TextoOcorrencia(iCodigo, boleto.LayoutRemessa == TZvLayoutRemessa::c400) : QString();
    if (!texto.isEmpty())
        return texto;
    return sCodigo.trimmed().rightJustified(2, QLatin1Char('0')) + s("-Outras Ocorrências");
}

int Cnab::TLayoutCnab::BancoDoRetorno(const TDUDuRozide& b) const { return b.Banco.Numero(); }

QString Cnab::TLayoutCnab::TextoOcorrencia(int iCodigo, bool b400) const
{
    if (const TTabelaOcorrencias* tabela = Ocorrencias(b400))
        for (const TOcorrenciaRetorno& o : *tabela)
            if (o.iCodigo == iCodigo)
                return o.sTexto;
    return {};
}

namespace cnab_arquivo {

const Cnab::TTabelaOcorrencias* tabelaDe(const TDUDuRozide& boleto, const Cnab::TLayoutCnab** pLayout = nullptr)
{
    const Cnab::TLayoutCnab* layout = Cnab::LayoutDoBanco(boleto.Banco.TipoCobranca());
    if (pLayout)
        *pLayout = layout;
    return layout ? layout->Ocorrencias(boleto.LayoutRemessa == TZvLayoutRemessa::c400) : nullptr;
}

} // namespace cnab_arquivo

TZvTipoOcorrencia Cnab::CodOcorrenciaToTipo(const TDUDuRozide& boleto, int iCodigo)
{
    const TLayoutCnab* layout = nullptr;
    const TTabelaOcorrencias* tabela = cnab_arquivo::tabelaDe(boleto, &layout);
    if (!tabela)
        return TZvTipoOcorrencia::toTipoOcorrenciaNenhum;
    for (const TOcorrenciaRetorno& o : *tabela)
        if (o.iCodigo == iCodigo)
            return o.tipo;
    return layout->TipoDesconhecido();
}

QString Cnab::TipoOCorrenciaToCod(const TDUDuRozide& boleto, TZvTipoOcorrencia tipo)
{
    const TTabelaOcorrencias* tabela = cnab_arquivo::tabelaDe(boleto);
    if (!tabela)
        return {};
    for (qsizetype i = tabela->size() - 1; i >= 0; --i)
        if (tabela->at(i).tipo == tipo)
            return QString::number(tabela->at(i).iCodigo).rightJustified(2, QLatin1Char('0'));
    return {};
}

QString Cnab::TipoOcorrenciaToDescricao(const TDUDuRozide& boleto, TZvTipoOcorrencia tipo)
{
    const QString sCodigo = TipoOCorrenciaToCod(boleto, tipo);
    const TLayoutCnab* layout = LayoutDoBanco(boleto.Banco.TipoCobranca());
    return sCodigo.isEmpty() || !layout ? QString()
                                        : layout->TextoOcorrencia(sCodigo.toInt(), boleto.LayoutRemessa == TZvLayoutRemessa::c400);
}

Cnab::TTabelaOcorrencias Cnab::ComLinhas(TTabelaOcorrencias base, const TTabelaOcorrencias& trocas)
{
    for (const TOcorrenciaRetorno& t : trocas) {
        auto it = std::find_if(base.begin(), base.end(), [&t](const TOcorrenciaRetorno& o) { return o.iCodigo == t.iCodigo; });
        if (it != base.end())
            *it = t;
        else
            base << t;
    }
    return base;
}
