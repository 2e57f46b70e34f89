/*
 * Keeps the design of the NF-e header in a database row and draws it as a picture. CarregaCab
 * fills Cabecalho, the copy being edited, and m_gravado, the copy last read or saved; Salva writes
 * the first and makes both equal, while Cancela goes the other way. CarregaCab also sets the key
 * by which Salva chooses between UPDATE and INSERT. The row and the header files in use are
 * separate: Salva touches only the row and AtualizaCabecalho only the files, which it makes from
 * the picture Desenha returns.
 */
#include "fiscal/comum/MontCabNFe.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/TextoArquivos.h"
#include "ui/ImagemCabecalho.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString colunaLinhaCabNFe(int n, const char* parte)
{
    return QStringLiteral("CM_LN%1_%2").arg(n).arg(QString::fromLatin1(parte));
}

// An empty picture is bound as a null of byte array type, so that a removed logo leaves NULL in
// its column and not an empty blob.
QVariant blobCabNFe(const QByteArray& b) { return b.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(b); }



// The columns the designer edits, with their values.
QList<QPair<QString, QVariant>> colunasCabNFe(const TCabecalhoNFe& c)
{
    // One list serves both the INSERT and the UPDATE, each taking names and values from the same
    // pairs, so the two cannot drift apart. The key is left out, and CarregaCab has to read each
    // column added here.
    QList<QPair<QString, QVariant>> r;
    for (int i = 0; i < CabecalhoNFe::kLinhas; ++i) {
        const TLinhaCabNFe& l = c.linhas[i];
        r << qMakePair(colunaLinhaCabNFe(i + 1, "TXT"), QVariant(l.texto)) << qMakePair(colunaLinhaCabNFe(i + 1, "TOP"), QVariant(l.topo))
          << qMakePair(colunaLinhaCabNFe(i + 1, "COR"), QVariant(l.cor))
          << qMakePair(colunaLinhaCabNFe(i + 1, "ALI_GN"), QVariant(l.alinhamento))
          << qMakePair(colunaLinhaCabNFe(i + 1, "FONTE"), QVariant(l.fonte));
    }
    r << qMakePair(QStringLiteral("CM_BOR_DA"), QVariant(c.borda)) << qMakePair(QStringLiteral("CM_LRG_BRD"), QVariant(c.larguraBorda))
      << qMakePair(QStringLiteral("CM_IMG_CBC"), blobCabNFe(c.logo)) << qMakePair(QStringLiteral("CM_IMG_CBC_CNT"), QVariant(c.logoCnt))
      << qMakePair(QStringLiteral("CM_IMG_CBC_STR"), QVariant(c.logoStr)) << qMakePair(QStringLiteral("CM_IMG_CBC_PRO"), QVariant(c.logoPro))
      << qMakePair(QStringLiteral("CM_USA_IMG"), QVariant(c.usaImagem)) << qMakePair(QStringLiteral("CM_IMG_TOT"), blobCabNFe(c.imagem))
      << qMakePair(QStringLiteral("CM_IMG_TOT_CNT"), QVariant(c.imgCnt)) << qMakePair(QStringLiteral("CM_IMG_TOT_STR"), QVariant(c.imgStr))
      << qMakePair(QStringLiteral("CM_IMG_TOT_PRO"), QVariant(c.imgPro));
    return r;
}

// What the seeded row holds beyond the header lines: the four footer lines, kept, not edited.
QList<QPair<QString, QVariant>> colunasRodapeCabNFe()
{
    QList<QPair<QString, QVariant>> r;
    for (int i = 1; i <= 4; ++i)
        r << qMakePair(colunaLinhaCabNFe(i, "ROD_COR"), QVariant(QStringLiteral("080000")))
          << qMakePair(colunaLinhaCabNFe(i, "ROD_ALI_GN"), QVariant(QStringLiteral("taLeftJustify")))
          << qMakePair(colunaLinhaCabNFe(i, "ROD_FONTE"), QVariant(QStringLiteral("MS Sans Serif,8,[]")));
    return r;
}

// Reports a failed INSERT instead of throwing, because a duplicate key is an expected outcome for
// both callers: CarregaCab then reads the row already there, and PostaIncrementa is told of it
// through the flag. erro and duplicada are written only on failure.
bool insereCabNFe(TDMPrincipal& p, int chave, const QList<QPair<QString, QVariant>>& colunas, QString& erro, bool& duplicada)
{
    QStringList nomes{QStringLiteral("CM_COD_CAB_NFE")}, marcas{QStringLiteral("?")};
    for (const auto& c : colunas) {
        nomes << c.first;
        marcas << QStringLiteral("?");
    }
    QSqlQuery q(p.DBAUTO());
    // Two columns A and B give (CM_COD_CAB_NFE, A, B) VALUES (?, ?, ?); the values are bound by
    // position, so the key goes first and the rest follow in list order.
    q.prepare(QStringLiteral("INSERT INTO TAB_CAB_ECA_LHO_NFE (%1) VALUES (%2)").arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    q.addBindValue(chave);
    for (const auto& c : colunas)
        q.addBindValue(c.second);
    if (q.exec())
        return true;
    erro = TErroBanco::texto(q.lastError());
    duplicada = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), erro);
    return false;
}

} // namespace

QString CabecalhoNFe::CaminhoBmp() { return Instalacao::Arquivo(QStringLiteral("CABNFE.bmp")); }
QString CabecalhoNFe::CaminhoJpg() { return Instalacao::Arquivo(QStringLiteral("CABNFE.jpg")); }

TCabecalhoNFe TMontCabNFe::Sugestao()
{
    TCabecalhoNFe c;
    const char* const textos[] = {"(Sugestão) Nome da Empresa",
                                  "(Sugestão) Logradouro + Nr + complemento",
                                  "(Sugestão) Bairro + Municipio + Estado",
                                  "(Sugestão) CEP",
                                  "(Sugestão) Telefones",
                                  "(Sugestão) Site",
                                  "(Sugestão) e-mail"};
    // textos must hold at least kLinhas entries. Tops go 5, 20, 35 and so on: 15 apart for boxes
    // that Desenha draws 13 high, which leaves 2 pixels between lines.
    for (int i = 0; i < CabecalhoNFe::kLinhas; ++i)
        c.linhas[i] = {s(textos[i]), 5 + 15 * i, QStringLiteral("080000"),
                       i == 0 ? QStringLiteral("taCenter") : QStringLiteral("taLeftJustify"),
                       i == 0 ? QStringLiteral("MS Sans Serif,8,[fsBold]") : QStringLiteral("MS Sans Serif,8,[]")};
    return c;
}

void TMontCabNFe::CarregaCab()
{
    // The lowest key wins if the table holds several rows.
    const QString le = QStringLiteral("SELECT FIRST 1 * FROM TAB_CAB_ECA_LHO_NFE ORDER BY CM_COD_CAB_NFE");
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, le);
    if (!q.next()) {
        // The first opening seeds key 1; a station that seeded it meanwhile leaves its row.
        QString erro;
        bool duplicada = false;
        if (!insereCabNFe(m_p, 1, colunasCabNFe(Sugestao()) + colunasRodapeCabNFe(), erro, duplicada) && !duplicada)
            throw TErroBanco(erro);
        Executa(q, le);
        // Still no row after the seed or the duplicate: stops here, since going on would load an
        // empty design with key 0.
        if (!q.next())
            throw TErroBanco(s("A montagem do cabeçalho da NF-e não pôde ser lida."));
    }
    const QSqlRecord r = q.record();
    const auto t = [&](const QString& coluna) { return r.value(coluna).toString(); };
    m_chave = r.value(QStringLiteral("CM_COD_CAB_NFE")).toInt();
    TCabecalhoNFe c;
    for (int i = 0; i < CabecalhoNFe::kLinhas; ++i)
        c.linhas[i] = {t(colunaLinhaCabNFe(i + 1, "TXT")), r.value(colunaLinhaCabNFe(i + 1, "TOP")).toInt(),
                       t(colunaLinhaCabNFe(i + 1, "COR")), t(colunaLinhaCabNFe(i + 1, "ALI_GN")),
                       t(colunaLinhaCabNFe(i + 1, "FONTE"))};
    c.borda = t(QStringLiteral("CM_BOR_DA"));
    c.larguraBorda = r.value(QStringLiteral("CM_LRG_BRD")).toInt();
    c.logo = r.value(QStringLiteral("CM_IMG_CBC")).toByteArray();
    c.logoCnt = t(QStringLiteral("CM_IMG_CBC_CNT"));
    c.logoStr = t(QStringLiteral("CM_IMG_CBC_STR"));
    c.logoPro = t(QStringLiteral("CM_IMG_CBC_PRO"));
    c.usaImagem = t(QStringLiteral("CM_USA_IMG"));
    c.imagem = r.value(QStringLiteral("CM_IMG_TOT")).toByteArray();
    c.imgCnt = t(QStringLiteral("CM_IMG_TOT_CNT"));
    c.imgStr = t(QStringLiteral("CM_IMG_TOT_STR"));
    c.imgPro = t(QStringLiteral("CM_IMG_TOT_PRO"));
    m_gravado = c;
    Cabecalho = c;
}

bool TMontCabNFe::Salva()
{
    // Works on a copy, so a failed write leaves Cabecalho with the user's edits and m_gravado with
    // the earlier design, and the save can be tried again.
    TCabecalhoNFe c = Cabecalho;
    // The flag follows from the width: -3 becomes 0 and gives N, 2 stays 2 and gives S. A flag
    // already in borda is overwritten.
    c.larguraBorda = std::max(0, c.larguraBorda);
    c.borda = c.larguraBorda != 0 ? QStringLiteral("S") : QStringLiteral("N");
    try {
        const QList<QPair<QString, QVariant>> colunas = colunasCabNFe(c);
        if (m_chave > 0) {
            QStringList marcas;
            for (const auto& par : colunas)
                marcas << par.first + QStringLiteral(" = ?");
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(QStringLiteral("UPDATE TAB_CAB_ECA_LHO_NFE SET %1 WHERE CM_COD_CAB_NFE = ?").arg(marcas.join(QStringLiteral(", "))));
            for (const auto& par : colunas)
                q.addBindValue(par.second);
            q.addBindValue(m_chave);
            Executa(q);
        } else {
            QString erro;
            const int chave = m_p.PostaIncrementa(
                QStringLiteral("TAB_CAB_ECA_LHO_NFE"), QStringLiteral("CM_COD_CAB_NFE"),
                [&](int k, QString& e, bool& dup) { return insereCabNFe(m_p, k, colunas, e, dup); }, &erro);
            if (chave <= 0)
                throw TErroBanco(erro);
            // Kept so that the next Salva updates this row instead of inserting another.
            m_chave = chave;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_gravado = c;
    Cabecalho = c;
    return true;
}

void TMontCabNFe::Cancela() { Cabecalho = m_gravado; }

QImage TMontCabNFe::Desenha(const TCabecalhoNFe& c)
{
    using namespace CabecalhoNFe;
    QImage imagem(kLargura, kAltura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    // A full picture replaces both the logo and the text lines; the two designs are never drawn
    // together, though the row keeps both.
    if (Texto::StringToBoolean(c.usaImagem)) {
        ImagemCabecalho::DesenhaImagem(pintor, QRect(1, 0, kLargura, kAltura), QImage::fromData(c.imagem),
                                       ImagemCabecalho::Ajuste(c.imgCnt, c.imgStr, c.imgPro));
    } else {
        ImagemCabecalho::DesenhaImagem(pintor, QRect(8, 26, 75, 75), QImage::fromData(c.logo), ImagemCabecalho::Ajuste(c.logoCnt, c.logoStr, c.logoPro));
        // The first line starts at x 8 and ends at 309 (8 + 301); the others start at 87, clear of
        // the logo that ends at 83, and end at 309 as well (87 + 222).
        for (int i = 0; i < kLinhas; ++i) {
            const TLinhaCabNFe& l = c.linhas[i];
            QFont fonte(QStringLiteral("MS Sans Serif"), 8);
            ImagemCabecalho::TextoParaFonte(l.fonte, fonte);
            const QColor cor = Texto::HexToTColor(l.cor);
            // Stays left for taLeftJustify and for a text not recognised below.
            Qt::Alignment alinhamento = Qt::AlignLeft;
            if (l.alinhamento == QLatin1String("taCenter"))
                alinhamento = Qt::AlignHCenter;
            else if (l.alinhamento == QLatin1String("taRightJustify"))
                alinhamento = Qt::AlignRight;
            // Each line is a box 13 pixels high that does not grow: a larger font is cut.
            const QRect caixa = i == 0 ? QRect(8, l.topo, 301, 13) : QRect(87, l.topo, 222, 13);
            // Clip, font and pen are undone by the restore after each line; a clip left in place
            // would cut the border drawn at the end.
            pintor.save();
            pintor.setClipRect(caixa);
            pintor.setFont(fonte);
            pintor.setPen(cor.isValid() ? cor : QColor(Qt::black));
            pintor.drawText(caixa, int(alinhamento | Qt::AlignTop | Qt::TextSingleLine), l.texto);
            pintor.restore();
        }
    }
    // The border is drawn last so that no picture covers it.
    if (Texto::StringToBoolean(c.borda) && c.larguraBorda > 0) {
        // Capped at half the height, so the top and bottom bands never overlap.
        const int w = std::min(c.larguraBorda, kAltura / 2);
        pintor.fillRect(0, 0, kLargura, w, Qt::black);
        pintor.fillRect(0, kAltura - w, kLargura, w, Qt::black);
        pintor.fillRect(0, 0, w, kAltura, Qt::black);
        pintor.fillRect(kLargura - w, 0, w, kAltura, Qt::black);
    }
    return imagem;
}

// Draws what is being edited, saved or not. False means either that the user declined or that the
// files could not be written, with an error message only in the second case.
bool TMontCabNFe::AtualizaCabecalho()
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("O cabeçalho da NF-e em uso será substituído pelo cabeçalho da NF-e em montagem. Deseja continuar?"), kPergunta))
        return false;
    QString erro;
    if (!ImagemCabecalho::GravaArquivos(Desenha(Cabecalho), QSize(CabecalhoNFe::kLargura, CabecalhoNFe::kAltura),
                                        CabecalhoNFe::CaminhoBmp(), CabecalhoNFe::CaminhoJpg(), &erro)) {
        msg.Erro(s("Não foi possível gravar o cabeçalho da NF-e; o cabeçalho anterior foi mantido.\r") + erro);
        return false;
    }
    return true;
}

bool TMontCabNFe::SalvaTudo()
{
    AtualizaCabecalho();
    return SalvaSeModificado();
}

// True means the caller may close. Choosing to save but failing gives false, so the edits are not
// lost with the window; choosing not to save discards them first.
bool TMontCabNFe::Fecha()
{
    if (!Modificado())
        return true;
    if (m_p.Mensagens().Pergunta(s("As alterações na montagem de cabeçalho da NF-e não foram salvas. Deseja salvar as alterações?"),
                                 kPergunta))
        return Salva();
    Cancela();
    return true;
}

// A null image is refused and the current logo stays. The bitmap bytes go only into Cabecalho and
// reach the database with Salva.
bool TMontCabNFe::DefineLogo(const QImage& imagem)
{
    if (imagem.isNull())
        return false;
    Cabecalho.logo = ImagemCabecalho::ComoBitmap(imagem);
    return true;
}

void TMontCabNFe::RemoveLogo() { Cabecalho.logo.clear(); }

// Does not switch the design over: Desenha uses this picture only while usaImagem reads as true.
bool TMontCabNFe::DefineImagem(const QImage& imagem)
{
    if (imagem.isNull())
        return false;
    Cabecalho.imagem = ImagemCabecalho::ComoBitmap(imagem);
    return true;
}

void TMontCabNFe::RemoveImagem() { Cabecalho.imagem.clear(); }
