#include "devicelink/StreamAddress.h"

#include <gtest/gtest.h>

TEST(StreamAddress, AcceptsRtspWithADottedIPv4Host)
{
    for (const char* good : {"rtsp://192.168.1.10", "RTSP://192.168.1.10:554/stream1", "rtsp://10.0.0.1/live",
                             "rtsp://admin:secret@192.168.1.64:554/Streaming/Channels/101",
                             "Rtsp://user@10.1.2.3/ch1", "rtsp://0.0.0.0",
                             "rtsp://192.168.1.10/path:with@signs"})
        EXPECT_TRUE(IsValidStreamAddress(QString::fromUtf8(good))) << good;
}

TEST(StreamAddress, RefusesOtherSchemesHostNamesAndTheAllOnesAddress)
{
    for (const char* bad : {"", "rtsp://", "rtsp:/", "http://192.168.1.10", "rtsp:192.168.1.10",
                            "rtsp://camera.local/stream", "rtsp://admin@camera/stream",
                            "rtsp://255.255.255.255", "rtsp://192.168.1.300", "rtsp://:554/x",
                            "rtsp://user@:554", "rtsp:///stream", "rtsp://摄像机/1",
                            "rtsp://192.168.001.10:554/x", "rtsp://10.0.0.5 abc/x"})
        EXPECT_FALSE(IsValidStreamAddress(QString::fromUtf8(bad))) << bad;
}
