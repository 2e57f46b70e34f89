#include "layouts/cnab/Arquivo.h"

#include "core/Utf8.h"

#include "core/Codificacao.h"
#include "layouts/boleto/BancoBase.h"
#include "layouts/cnab/Bancos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace cnab_arquivo
using namespace cnab_arquivo;

const Cnab::TLayoutCnab* Cnab::LayoutDoBanco(TZvTipoCobranca t)
{
    switch (t) {
    case TZvTipoCobranca::cobItau: return &LayoutItau();
    case TZvTipoCobranca::cobBradesco: return &LayoutBradesco();
    case TZvTipoCobranca::cobBancoDoBrasil: return &LayoutBrasil();
    case TZvTipoCobranca::cobCaixaEconomica: return &LayoutCaixa();
    default: return nullptr;
    }
}

QStringList Cnab::Registros(const TDUDuRozide& boleto, int iNumRemessa)
{
    if (boleto.ListadeBoletos.Count() == 0)
        throw TErroBoleto(s("Lista de Boletos está vazia"));
    boleto.ChecarDadosObrigatorios();
    const TLayoutCnab* layout = LayoutDoBanco(boleto.Banco.TipoCobranca());
    const bool b400 = boleto.LayoutRemessa == TZvLayoutRemessa::c400;
    if (!layout || (b400 ? !layout->Tem400() : !layout->Tem240()))
        throw boleto.Banco.BancoClass().NaoImplementada(b400 ? QStringLiteral("GerarRemessa400") : QStringLiteral("GerarRemessa240"));
    const int iLargura = b400 ? 400 : 240;
    const QString sBanco = boleto.Banco.Nome();

    TContexto c{boleto, nullptr, 0, 0, boleto.ListadeBoletos.Count(), iNumRemessa, boleto.AgoraOuRelogio()};
    QStringList linhas;
    acrescenta(linhas, b400 ? layout->Header400(c) : layout->Header240(c), iLargura, sBanco);
    for (int i = 0; i < boleto.ListadeBoletos.Count(); ++i) {
        c.titulo = &boleto.ListadeBoletos[i];
        c.iTitulo = i;
        c.iLinhas = int(linhas.size());
        acrescenta(linhas, b400 ? layout->Detalhe400(c) : layout->Detalhe240(c), iLargura, sBanco);
    }
    c.titulo = nullptr;
    c.iLinhas = int(linhas.size());
    acrescenta(linhas, b400 ? layout->Trailer400(c) : layout->Trailer240(c), iLargura, sBanco);
    return linhas;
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
    QStringList linhas;
    for (QByteArray l : f.readAll().split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        linhas << Codificacao::DeWindows1252(l);
    }
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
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
            throw TErroBoleto(sNome + crlf + s("Não é um arquivo de Retorno de cobrança com layout CNAB240"));
        sBanco = p.left(3);
        layout = TZvLayoutRemessa::c240;
    } else if (p.size() == 400) {
        if (!p.startsWith(QStringLiteral("02RETORNO")))
            throw TErroBoleto(sNome + crlf + s("Não é um arquivo de Retorno de cobrança com layout CNAB400"));
        sBanco = p.mid(76, 3);
        layout = TZvLayoutRemessa::c400;
    } else {
        throw TErroBoleto(sNome + crlf + s("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"));
    }
    if (sBanco != QString::number(boleto.Banco.Numero()).rightJustified(3, QLatin1Char('0'))) {
        if (!bLeCedente)
            throw TErroBoleto(s("Arquivo de retorno de banco diferente do Cedente"));
        boleto.Banco.setTipoCobranca(TDUDuRozide::GetTipoCobranca(sBanco.toInt()));
    }
    boleto.LayoutRemessa = layout;
    return layout;
}
